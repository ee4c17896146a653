// The pause button and the pause state of the level window, with its music, sound and hints switches.
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "level/window/AudioSwitch.h"
#include "level/window/LevelWindow.h"
#include "level/window/LevelWindowTags.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

void LevelWindow::pausePressed(eng::Ref*) {
  if (stage_.firstLessonRuns() || !frame_) return;
  const uint8_t opacity = frame_->getOpacity();
  if (opacity > level::kOpenOpacity) {
    if (!stage_.paused() || !takeAction()) return;
    stage_.endPause();
    resumeAfterDelay();
    close();
    stage_.playTap();
    return;
  }
  // Play must be running: not in the start window, not after the level ended, not while a window moves.
  if (stage_.paused() || opacity > level::kClosedOpacity || !stage_.playRuns()) return;
  stage_.pauseBoard();
  showPause();
  open();
  fadeDim(0, level::kDimOpacity);
  stage_.playTap();
}

void LevelWindow::showPause() {
  // Under the separator, clear of the switches above it.
  showGoalText(Text::PauseGoal);
  child(level::kMenuButtonTag)->setPosition(213, 44);
  child(level::kReplayButtonTag)->setPosition(320, 44);
  child(level::kNextButtonTag)->setPosition(426, 44);
  setChildrenVisible(
      {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag, level::kSeparatorTag,
       level::kMusicCaptionTag, level::kSoundCaptionTag, level::kHintsCaptionTag, level::kHintsBoxTag},
      true);
  // The switches may have changed on the map or in an earlier run since the window was built.
  showStoredAudioSwitch(musicButton_, AudioChannel::Music);
  showStoredAudioSwitch(soundButton_, AudioChannel::Effects);
  child(level::kHintsTickTag)->setVisible(GameData::isHintsShown());
  musicButton_->setVisible(true);
  soundButton_->setVisible(true);
  hideStars();
  setChildrenVisible(
      {level::kOfferButtonTag, level::kCloseButtonTag, level::kPlayButtonTag, level::kWindowScoreTag,
       level::kTitleLabelTag, level::kRewardLabelTag, level::kRewardCoinTag},
      false);
}

void LevelWindow::soundPressed(eng::Ref*) {
  if (fullyOpen()) flipAudioSwitch(soundButton_, AudioChannel::Effects);
}

void LevelWindow::hintsPressed(eng::Ref*) {
  if (!fullyOpen()) return;
  GameData::showHints(!GameData::isHintsShown());
  child(level::kHintsTickTag)->setVisible(GameData::isHintsShown());
  stage_.playTap();
}

void LevelWindow::musicPressed(eng::Ref*) {
  if (fullyOpen()) flipAudioSwitch(musicButton_, AudioChannel::Music);
}
