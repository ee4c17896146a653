// What every lesson shares: the lesson of each level, its three nodes, the hand-over of the board to the
// player, the end of a lesson and the touch that closes its message.
#include "level/lessons/LevelLessons.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/lessons/LessonActions.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"

namespace {
constexpr float kTextSize = 48;
constexpr float kTextLineSpacing = 1;
constexpr float kFingerRestingTurn = -45;
constexpr float kHighlightRemoval = 1;
constexpr float kTextMargin = 30;  // on each side, inside the window's rim
}  // namespace

LevelLessons::LevelLessons(LessonStage& level) : level_(level) {}

void LevelLessons::openLevel(int levelIndex) {
  struct LessonSetting {
    int index, stage, step;
  };
  static constexpr LessonSetting kLessons[] = {{10, 0, 2}, {11, 1, 2}, {17, 2, 2}, {24, 3, 2}};
  int overlayZ = 2;
  if (levelIndex == 0) {
    stage_ = kFirstLessonStage;
    step_ = 1;
    overlayZ = lesson::kZ;
  } else if (levelIndex == 9) {
    // The freeze lesson starts at the first freeze, not at Play: no step may be left from another level.
    stage_ = kFreezeLessonStage;
    step_ = 0;
  } else {
    stage_ = kNoLessonStage;
    step_ = 0;
    for (const LessonSetting& lesson : kLessons) {
      if (lesson.index != levelIndex) continue;
      if (levelIndex == 11) eng::logLine("Lesson 11");
      stage_ = lesson.stage;
      step_ = lesson.step;
    }
  }
  // Lesson levels other than the first keep the overlay where it was.
  if (levelIndex == 0 || stage_ == kNoLessonStage) level_.layer()->reorderChild(level_.overlay(), overlayZ);
}

void LevelLessons::leaveStage() {
  // The dead boss is the level's: once it is left, a tap on the boss does not burst it.
  if (step_ == kDeadBossStep) step_ = 0;
  if (!window_) return;
  window_->removeFromParent(true);
  if (finger_) finger_->removeFromParent(true);
  window_ = nullptr;
  finger_ = nullptr;
  text_ = nullptr;
}

void LevelLessons::createLessonLabels() {
  if (window_) return;
  eng::Node* layer = level_.layer();
  window_ = eng::Sprite::create("help_win.png");
  window_->setPosition(General::centerPoint);
  window_->setOpacity(0);
  layer->addChild(window_, lesson::kWindowZ);

  finger_ = eng::Sprite::createWithSpriteFrameName("finger.png");
  finger_->ignoreAnchorPointForPosition(true);
  finger_->setAnchorPoint({0.5f, 0});
  finger_->setRotation(kFingerRestingTurn);
  finger_->setOpacity(0);
  layer->addChild(finger_, lesson::kZ);

  text_ = LabelTTF::create("", "font_48pt.fnt", kTextSize, kTextLineSpacing);
  const eng::Size size = window_->getContentSize();
  text_->setPosition(size.width / 2, size.height / 2);
  text_->setColor({0, 180, 255});
  text_->setOpacity(0);
  window_->addChild(text_, 3);
}

void LevelLessons::setLessonText(const char* key) {
  const eng::Size size = window_->getContentSize();
  text_->setPosition(size.width / 2, size.height / 2);
  widgets::fitText(text_, Localization::getString(key),
                   {kTextMargin, kTextMargin, size.width - 2 * kTextMargin, size.height - 2 * kTextMargin});
}

void LevelLessons::showLessonText(const char* key) {
  float scale = 1;
  for (const char* text : lesson::kTextKeys) {
    setLessonText(text);
    scale = std::min(scale, text_->getScale());
  }
  setLessonText(key);
  text_->setScale(scale);
}

void LevelLessons::accessTapBlock1() {
  if (step_ == kLessonWaiting) {
    step_ = kLessonDismissable;
    return;
  }
  step_ = kLessonLiftStep;
  level_.setPlayStopped(false);
}

void LevelLessons::endLesson2() {
  stage_ = kNoLessonStage;
  step_ = 0;
}

void LevelLessons::dismissLesson() {
  step_ = 0;
  stage_ = kNoLessonStage;
  if (window_) {
    window_->stopAllActions();
    window_->runAction(lesson::fadeOut());
    text_->stopAllChildActions();
    text_->runChildAction(lesson::fadeOut());
  }
  eng::Node* dim = level_.dim();
  dim->stopAllActions();
  dim->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::CallFunc::create([this] { level_.resumeGame(); })}));
  eng::Node* mark = level_.layer()->getChildByTag(lesson::kHighlightTag);
  if (!mark) return;
  mark->stopAllActions();
  mark->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(kHighlightRemoval - lesson::kFadeOut),
                             board::removeSelf()}));
  if (eng::Node* inner = mark->getChildByTag(lesson::kHighlightTag)) {
    inner->stopAllActions();
    inner->runAction(lesson::fadeOut());
  }
}
