// The one level window: its start state with the Play button that starts the board, and how it opens
// for one action at a time and closes, with the dim behind it.
#include "level/window/LevelWindow.h"

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "level/TextFormat.h"
#include "level/window/LevelWindowTags.h"
#include "shell/Localization.h"
#include "shell/WindowFlight.h"
#include "widgets/LabelTTF.h"
#include "widgets/TouchableSprite.h"

LevelWindow::LevelWindow(WindowStage& stage) : stage_(stage) {}

// Null before build and after remove. setChildrenVisible passes over a missing child, but callers
// that use the result directly need a built window.
eng::Node* LevelWindow::child(int tag) const {
  return frame_ ? frame_->getChildByTag(tag) : nullptr;
}

void LevelWindow::setChildrenVisible(std::initializer_list<int> tags, bool visible) {
  for (int tag : tags) {
    if (eng::Node* node = child(tag)) node->setVisible(visible);
  }
}

void LevelWindow::hideStars() {
  for (int i = 0; i < 3; ++i)
    setChildrenVisible({level::kStarOnTag + i, level::kStarOffTag + i, level::kStarSplashTag + i}, false);
}

void LevelWindow::showStart() {
  // A completion may have left the stars in the middle of a pop, so their actions are stopped
  // before scale and opacity return to the values they were built with.
  const int stars = stage_.savedStars();
  for (int i = 0; i < 3; ++i) {
    for (int tag : {level::kStarOnTag, level::kStarOffTag, level::kStarSplashTag}) {
      eng::Node* star = child(tag + i);
      star->stopAllActions();
      star->setScale(1);
      star->setOpacity(0);
    }
    // With 2 saved stars, places 0 and 1 show the earned picture and place 2 the empty one, never
    // both in one place.
    child(level::kStarOnTag + i)->setVisible(i < stars);
    child(level::kStarOffTag + i)->setVisible(i >= stars);
    child(level::kStarSplashTag + i)->setVisible(false);
  }

  setChildrenVisible({level::kCloseButtonTag, level::kPlayButtonTag}, true);
  showTitle(level::textf("%s %d", Localization::getString("LEVEL"), stage_.levelIndex() + 1));
  showGoalText(Text::StartGoal);
  setChildrenVisible(
      {level::kMenuButtonTag, level::kOfferButtonTag, level::kReplayButtonTag, level::kNextButtonTag,
       level::kSeparatorTag, level::kRewardLabelTag, level::kRewardCoinTag, level::kWindowScoreTag,
       level::kMusicCaptionTag, level::kSoundCaptionTag, level::kHintsCaptionTag, level::kHintsBoxTag,
       level::kHintsTickTag},
      false);
  musicButton_->setVisible(false);
  soundButton_->setVisible(false);
}

void LevelWindow::playPressed(eng::Ref*) {
  // Taking the action first means that a second tap, or a tap on another button during the flight
  // out, does nothing.
  if (!takeAction()) return;
  stage_.playTap();
  stage_.startPlay();
  resumeAfterDelay();
  close();
  stage_.showWaitingLesson();
}

void LevelWindow::open() {
  acted_ = false;
  shell::flyInWindow(frame_);
}

// The wait runs on the stage's carrier, which nothing pauses. The callback holds this, so the
// window object must outlive the queued action.
void LevelWindow::openAfter(float delay) {
  stage_.carrier()->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([this] { open(); })}));
  fadeDim(delay, level::kDimOpacity);
}

void LevelWindow::reopenAfter(float delay) {
  // The dim may still be dark from before the scene was left, so it is cleared to let the fade
  // start from nothing.
  dim_->setOpacity(0);
  openAfter(delay);
}

bool LevelWindow::fullyOpen() const {
  return frame_ && frame_->getOpacity() > level::kOpenOpacity;
}

// acted_ starts true and only open clears it, so a window that has not been opened yet refuses its
// buttons too.
bool LevelWindow::ready() const {
  return fullyOpen() && !acted_;
}

bool LevelWindow::takeAction() {
  if (!ready()) return false;
  acted_ = true;
  return true;
}

// An opacity of 100 counts as showing but not as fully open: the window is on its way, and no
// button may act.
bool LevelWindow::showing() const {
  return frame_ && frame_->getOpacity() > level::kClosedOpacity;
}

void LevelWindow::close() {
  shell::flyOutWindow(frame_);
  fadeDim(0, 0);
}

void LevelWindow::fadeDim(float delay, uint8_t opacity) {
  // An earlier fade, even one still waiting out its delay, would otherwise run on beside the new
  // one and could darken the board after a close.
  dim_->stopAllActions();
  dim_->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(level::kDimFade, opacity)}));
}

void LevelWindow::resumeAfterDelay() {
  stage_.carrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(level::kResumeDelay), eng::CallFunc::create([this] { stage_.resumeGame(); })}));
}
