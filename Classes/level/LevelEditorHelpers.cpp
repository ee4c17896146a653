// Small call-back targets of the level scene.
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "level/LevelEditor.h"
#include "shell/HostCalls.h"

void LevelEditor::hideProgress() {
  jni_hideProgressDialog();
}

void LevelEditor::unusedRefresh() {
  eng::TextureCache::instance().removeUnusedTextures();
}

// Ends the fade-out chain that countGoalColor runs on a met goal's counter; a null node is
// ignored.
void LevelEditor::removeLabelAfterDelay(eng::Node* node) {
  if (node) node->removeFromParent(true);
}

// Carries the layer's delayed calls, such as onEnter's hiding of the progress dialog;
// musicFadeNode stands in while backgroundSprite is null.
eng::Node* LevelEditor::backgroundCarrier() const {
  return backgroundSprite ? static_cast<eng::Node*>(backgroundSprite) : musicFadeNode;
}
