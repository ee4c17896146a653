// Leaving a level from its window: the next level, the same level again, or back to the map.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/flow/MapLink.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr float kFlashFade = 0.4f;
constexpr float kFlashHold = 0.1f;
}  // namespace

void LevelEditor::nextButtonPressed(eng::Ref* sender) {
  if (!sender || !takeWindowAction()) return;
  playTapSound();
  if (paused) {
    paused = false;
    resumeAfterDelay();
    closeLevelWindow();
    return;
  }
  if (offerConnectionInstead()) return;
  flashAndReload(levelIndex + 1);
  if (levelWindow->getOpacity() > level::kClosableOpacity) closeLevelWindow();
}

void LevelEditor::replayButtonPressed(eng::Ref* sender) {
  if (sender) {
    if (!takeWindowAction()) return;
    playTapSound();
    flashAndReload(levelIndex);
  }
  hud_.fadeCoins(0);
  if (levelWindow && levelWindow->getOpacity() > level::kClosableOpacity) closeLevelWindow();
  if (sender) return;
  // Under the white flash: the level chosen by the button, loaded into this layer.
  eng::Node* level = eng::Node::create();
  level->setTag(reloadIndex);
  openLevel(level);
  pauseOrResumeActions(true);
}

void LevelEditor::flashAndReload(int index) {
  reloadIndex = index;
  level::mapLink().setCurrentLevel(index);
  flashLayer->runAction(eng::Sequence::create(
      {eng::FadeTo::create(kFlashFade, 255), eng::DelayTime::create(kFlashHold),
       eng::CallFunc::create([this] { replayButtonPressed(nullptr); }), eng::FadeTo::create(kFlashFade, 0)}));
}

void LevelEditor::closeButtonPressed(eng::Ref*) {
  if (!takeWindowAction()) return;
  playTapSound();
  goToMainMenu();
  hud_.fadeCoins(0);
}

void LevelEditor::goToMainMenu() {
  level::mapLink().backToMap();
}
