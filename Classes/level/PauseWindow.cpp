// The pause button and the pause state of the level window, with its music, sound and hints switches.
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "level/AudioSwitch.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

void LevelEditor::pausePressed(eng::Ref*) {
  if (firstLessonRuns() || !levelWindow) return;
  const uint8_t opacity = levelWindow->getOpacity();
  if (opacity > level::kOpenOpacity) {
    if (!paused || !takeWindowAction()) return;
    paused = false;
    resumeAfterDelay();
    closeLevelWindow();
    playTapSound();
    return;
  }
  // Play must be running: not in the start window, not after the level ended, not while a window moves.
  if (paused || opacity > level::kClosedOpacity || flow_.levelFinished() || flow_.levelLost() ||
      flow_.playStopped())
    return;
  paused = true;
  pauseOrResumeActions(true);

  // Under the separator, clear of the switches above it.
  showGoalText(WindowText::PauseGoal);
  windowChild(level::kMenuButtonTag)->setPosition(213, 44);
  windowChild(level::kReplayButtonTag)->setPosition(320, 44);
  windowChild(level::kNextButtonTag)->setPosition(426, 44);
  setWindowChildrenVisible(
      {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag, level::kSeparatorTag,
       level::kMusicCaptionTag, level::kSoundCaptionTag, level::kHintsCaptionTag, level::kHintsBoxTag},
      true);
  // The switches may have changed on the map or in an earlier run since the window was built.
  showStoredAudioSwitch(musicButton, AudioChannel::Music);
  showStoredAudioSwitch(soundButton, AudioChannel::Effects);
  windowChild(level::kHintsTickTag)->setVisible(GameData::isHintsShown());
  musicButton->setVisible(true);
  soundButton->setVisible(true);
  for (int i = 0; i < 3; ++i)
    setWindowChildrenVisible({level::kStarOnTag + i, level::kStarOffTag + i, level::kStarSplashTag + i},
                             false);
  setWindowChildrenVisible(
      {level::kOfferButtonTag, level::kCloseButtonTag, level::kPlayButtonTag, level::kWindowScoreTag,
       level::kTitleLabelTag, level::kRewardLabelTag, level::kRewardCoinTag},
      false);
  openLevelWindow();
  fadeDim(0, level::kDimOpacity);
  playTapSound();
}

void LevelEditor::soundPressed(eng::Ref*) {
  if (levelWindow && levelWindow->getOpacity() > level::kOpenOpacity)
    flipAudioSwitch(soundButton, AudioChannel::Effects);
}

void LevelEditor::hintsPressed(eng::Ref*) {
  if (!levelWindow || levelWindow->getOpacity() <= level::kOpenOpacity) return;
  GameData::showHints(!GameData::isHintsShown());
  windowChild(level::kHintsTickTag)->setVisible(GameData::isHintsShown());
  playTapSound();
}

void LevelEditor::musicPressed(eng::Ref*) {
  if (levelWindow && levelWindow->getOpacity() > level::kOpenOpacity)
    flipAudioSwitch(musicButton, AudioChannel::Music);
}
