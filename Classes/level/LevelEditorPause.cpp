// Pausing and resuming what moves on the board. Only the listed nodes are touched, never their
// children, and never the background sprite, which carries the scene's delayed calls.
#include <algorithm>

#include "engine/Labels.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"

namespace {

void setNodePaused(eng::Node* node, bool pause) {
  if (pause) {
    node->pauseSchedulerAndActions();
  } else {
    node->resumeSchedulerAndActions();
  }
}

bool isPausedEffect(const eng::Node* node) {
  if (node->getTag() == board::kParticleTag)
    return dynamic_cast<const eng::ParticleSystemQuad*>(node) != nullptr;
  // Marks are pictures or, like the cascade bonus, bitmap text.
  if (node->getTag() == board::kEffectTag)
    return dynamic_cast<const eng::Sprite*>(node) || dynamic_cast<const eng::BitmapLabel*>(node);
  return false;
}

void setEffectsPaused(const eng::Node* parent, bool pause) {
  std::vector<eng::Node*> children = parent->getChildren();
  for (eng::Node* child : children) {
    if (isPausedEffect(child)) setNodePaused(child, pause);
  }
}

}  // namespace

void LevelEditor::pauseOrResumeActions(bool pause) {
  if (board_.tapNode()) setNodePaused(board_.tapNode(), pause);
  // The first lesson's pointer beam keeps running while the board waits for the player.
  if (!pause || !firstLessonRuns()) setNodePaused(board_.laser(), pause);

  for (eng::Node* child : std::vector<eng::Node*>(board_.overlayNode()->getChildren())) {
    bool isGroup =
        std::any_of(board_.flyingTaps().begin(), board_.flyingTaps().end(),
                    [child](const std::unique_ptr<tapStruct>& tap) { return tap->id == child->getTag(); });
    if (isGroup) setNodePaused(child, pause);
  }
  for (const BrickColumn& column : board_.columns()) {
    for (const auto& brick : column) {
      if (brick->sprite) setNodePaused(brick->sprite, pause);
    }
  }
  setEffectsPaused(board_.overlayNode(), pause);
  setEffectsPaused(this, pause);
  // The per-frame step runs on a node of its own, so the coin counter keeps rolling.
  setNodePaused(this, pause);
  setNodePaused(board_.rowTimerBar(), pause);
}

void LevelEditor::resumeGame() {
  paused = false;
  pauseOrResumeActions(false);
}
