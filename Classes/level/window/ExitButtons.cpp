// The buttons that leave the level from its window: the next level, the same level again (each loaded
// under the white flash), or back to the map. In the pause state "next" goes on playing.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "level/window/LevelWindow.h"
#include "level/window/LevelWindowTags.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr float kFlashFade = 0.4f;
constexpr float kFlashHold = 0.1f;
}  // namespace

void LevelWindow::nextPressed(eng::Ref* sender) {
  if (!sender || !takeAction()) return;
  stage_.playTap();
  if (stage_.paused()) {
    stage_.endPause();
    resumeAfterDelay();
    close();
    return;
  }
  if (stage_.takeConnectionOffer()) {
    showConnectOffer();
    return;
  }
  flashAndReload(stage_.levelIndex() + 1);
  if (frame_->getOpacity() > level::kClosableOpacity) close();
}

void LevelWindow::replayPressed(eng::Ref* sender) {
  if (sender) {
    if (!takeAction()) return;
    stage_.playTap();
    flashAndReload(stage_.levelIndex());
  }
  stage_.fadeCoins(0);
  if (frame_ && frame_->getOpacity() > level::kClosableOpacity) close();
  if (sender) return;
  // Under the white flash: the level chosen by the button.
  stage_.loadLevel(reloadIndex_);
}

void LevelWindow::flashAndReload(int index) {
  reloadIndex_ = index;
  stage_.makeCurrentLevel(index);
  flash_->runAction(eng::Sequence::create(
      {eng::FadeTo::create(kFlashFade, 255), eng::DelayTime::create(kFlashHold),
       eng::CallFunc::create([this] { replayPressed(nullptr); }), eng::FadeTo::create(kFlashFade, 0)}));
}

void LevelWindow::closePressed(eng::Ref*) {
  if (!takeAction()) return;
  stage_.playTap();
  stage_.leaveForMap();
  stage_.fadeCoins(0);
}
