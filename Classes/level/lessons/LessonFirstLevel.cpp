// The first level's guided exercise: welcome texts, then the player lifts the run at the foot of column 6
// and drops it on column 1, where it breaks with its partners; the level's start window follows.
#include <cmath>
#include <numbers>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BrickStruct.h"
#include "level/lessons/LessonActions.h"
#include "level/lessons/LevelLessons.h"
#include "shell/General.h"
#include "widgets/LabelTTF.h"

namespace {

constexpr int kLiftColumn = 6;
constexpr int kDropColumn = 1;
constexpr int kHighlightedRow = 4;  // the brick of column 6 the finger points at
// Where the dropped run breaks: the partner in column 0, the one in column 1, then the run itself.
constexpr int kBreakCells[][2] = {{0, 3}, {1, 2}, {1, 3}, {1, 4}};
constexpr float kLaserOffset = 50;
constexpr float kShowMarks = 7.15f;  // the finger, the beam and the highlight come in together
constexpr float kMarkFade = 0.5f;
constexpr float kFingerLeft = 80, kFingerBelow = 200;
constexpr float kFingerRightOfTarget = 180;
constexpr float kEndDelay = 2;

eng::Sequence* after(float delay, eng::FiniteTimeAction* action) {
  return eng::Sequence::create({eng::DelayTime::create(delay), action});
}

eng::CallFunc* setText(LevelLessons& lessons, const char* key) {
  return eng::CallFunc::create([&lessons, key] { lessons.showLessonText(key); });
}

// The finger picture points up, its tip at its anchor. Placed by its lower-left corner at `corner`, this is
// the turn that points it from its tip at `target`.
float fingerTurnToward(const eng::Sprite& finger, eng::Vec2 corner, eng::Vec2 target) {
  const eng::Size size = finger.getContentSize();
  const eng::Vec2 tip =
      corner + eng::Vec2(size.width * finger.getAnchorPoint().x, size.height * finger.getAnchorPoint().y);
  return std::atan2(target.x - tip.x, target.y - tip.y) * 180 / std::numbers::pi_v<float>;
}

// Where the cell (column, row) stands in the layer.
eng::Vec2 cellOnLayer(LessonStage& level, int column, int row) {
  return level.cellPosition(column, row) + level.boardNode()->getPosition();
}

eng::RepeatForever* fingerPulse() {
  return eng::RepeatForever::create(eng::Sequence::create(
      {eng::ScaleTo::create(0.25f, 0.8f), eng::ScaleTo::create(0.25f, 1), eng::DelayTime::create(0.75f)}));
}

}  // namespace

void LevelLessons::runLesson1() {
  if (level_.columnHeight(kLiftColumn) <= kHighlightedRow) {
    // A level file that does not fit the script: the player gets the level without the exercise.
    eng::logLine("Lesson 1: column %d has no brick %d, the lesson is left out", kLiftColumn, kHighlightedRow);
    endLesson1();
    return;
  }
  createLessonLabels();
  eng::Node* layer = level_.layer();
  // Marks of a start the scene took away when it left the stage.
  for (int tag : {lesson::kHighlightTag, lesson::kTargetTag}) {
    while (eng::Node* left = layer->getChildByTag(tag)) left->removeFromParent(true);
  }
  const eng::Size win = General::windowSize;
  const brickStruct& a = level_.brick(kLiftColumn, kHighlightedRow);
  const eng::Vec2 at = cellOnLayer(level_, kLiftColumn, kHighlightedRow);

  window_->stopAllActions();
  window_->setPosition(General::centerPoint);
  window_->setScale(lesson::kMessageScale);
  window_->setOpacity(0);
  const float windowHeight = window_->getContentSize().height;
  window_->runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.25f), level_.delayedEffect("fly_in1.mp3"), lesson::flyIn(),
       eng::EaseSineIn(eng::ScaleTo::create(0.15f, 1)), eng::DelayTime::create(1.5f), lesson::fadeOut(),
       eng::DelayTime::create(0.25f), eng::FadeTo::create(0.25f, 255), eng::DelayTime::create(2.5f),
       lesson::fadeOut(), eng::MoveTo::create(0, {win.width / 2, win.height - windowHeight / 2}),
       eng::DelayTime::create(0.25f), eng::ScaleTo::create(0, lesson::kMessageScale),
       level_.delayedEffect("fly_in1.mp3"), lesson::flyIn()}));

  text_->stopAllChildActions();
  text_->setOpacity(0);
  showLessonText("WELCOME");
  text_->runChildAction(
      eng::Sequence::create({eng::DelayTime::create(1.25f), eng::FadeTo::create(0.3f, 255),
                             eng::DelayTime::create(1.65f), lesson::fadeOut(), eng::DelayTime::create(0.25f),
                             eng::FadeTo::create(0.25f, 255), eng::DelayTime::create(2.5f), lesson::fadeOut(),
                             eng::DelayTime::create(0.25f), eng::FadeTo::create(0.3f, 255)}));
  text_->runChildAction(eng::Sequence::create({eng::DelayTime::create(3.5f), setText(*this, "LESSON_1.1"),
                                               eng::DelayTime::create(3.25f), setText(*this, "LESSON_1.2")}));

  eng::Node* dim = level_.dim();
  dim->stopAllActions();
  dim->setOpacity(0);
  dim->runAction(after(6.65f, eng::FadeTo::create(0.5f, 150)));

  eng::Sprite* laser = level_.laser();
  layer->reorderChild(laser, lesson::kZ);
  // The beam shows on the board that waits for the player, whatever paused it before.
  laser->resumeSchedulerAndActions();
  laser->stopAllActions();
  laser->setPosition(at.x - kLaserOffset, laser->getPosition().y);
  laser->runAction(after(kShowMarks, eng::FadeTo::create(kMarkFade, 255)));

  eng::Sprite* mark = lesson::highlight(*layer, level_.brickPicture(a.kind, 2 - a.crack), at);
  // The board was paused when the scene came on stage; the player gets it with the highlight.
  mark->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kShowMarks), eng::FadeTo::create(kMarkFade, 255), eng::CallFunc::create([this] {
         accessTapBlock1();
         level_.resumeGame();
       })}));

  finger_->stopAllActions();
  finger_->setOpacity(0);
  finger_->setAnchorPoint({0.5f, 1});
  layer->reorderChild(finger_, lesson::kZ);
  const eng::Size finger = finger_->getContentSize();
  const eng::Vec2 corner(at.x - finger.width + kFingerLeft, at.y - finger.height - kFingerBelow);
  finger_->setPosition(corner);
  // Below the brick to lift, pointing at it.
  finger_->setRotation(fingerTurnToward(*finger_, corner, at));
  finger_->runAction(fingerPulse());
  finger_->runAction(after(kShowMarks, eng::FadeTo::create(kMarkFade, 255)));
}

bool LevelLessons::lessonRefusesLift(int column) {
  if (stage_ != kFirstLessonStage || step_ != kLessonLiftStep) return false;
  if (column != kLiftColumn) {
    eng::Audio::instance().playEffect("wrong.mp3");
    return true;
  }
  eng::Node* layer = level_.layer();
  layer->removeChildByTag(lesson::kHighlightTag);
  step_ = kLessonDropStep;
  // The cell the run's former foot will take, under column 1's bricks.
  const eng::Vec2 landing = cellOnLayer(level_, kDropColumn, kHighlightedRow);
  const float targetX = landing.x;

  eng::Sprite* target = eng::Sprite::createWithSpriteFrameName("laser.png");
  target->setBlendFunc(eng::BlendFunc::additive());
  target->ignoreAnchorPointForPosition(true);
  target->setPosition(targetX - kLaserOffset, level_.bottomRowY() - kLaserOffset);
  target->setOpacity(0);
  layer->addChild(target, lesson::kZ, lesson::kTargetTag);
  target->runAction(after(0.5f, eng::FadeTo::create(kMarkFade, 255)));

  const eng::Size finger = finger_->getContentSize();
  const eng::Vec2 corner(targetX + finger.width - kFingerRightOfTarget, finger_->getPosition().y);
  finger_->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(0.25f), eng::MoveTo::create(0, corner),
                             eng::RotateTo::create(0, fingerTurnToward(*finger_, corner, landing)),
                             eng::FadeTo::create(kMarkFade, 255)}));
  window_->stopAllActions();
  window_->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(0.1f), setText(*this, "LESSON_1.3"),
                             eng::DelayTime::create(0.15f), eng::ScaleTo::create(0, lesson::kMessageScale),
                             level_.delayedEffect("fly_in1.mp3"), lesson::flyIn()}));
  text_->stopAllChildActions();
  text_->runChildAction(eng::Sequence::create(
      {lesson::fadeOut(), eng::DelayTime::create(0.25f), eng::FadeTo::create(0.3f, 255)}));

  // The run at the foot of column 6 breaks with these once it lands on column 1.
  const int kind = level_.brick(kLiftColumn, level_.columnHeight(kLiftColumn) - 1).kind;
  for (const auto& cell : kBreakCells) {
    eng::Sprite* partner =
        lesson::highlight(*layer, level_.brickPicture(kind, 0), cellOnLayer(level_, cell[0], cell[1]));
    partner->runAction(after(0.5f, eng::FadeTo::create(kMarkFade, 255)));
  }
  return false;
}

bool LevelLessons::lessonRefusesDrop(int column) {
  if (stage_ != kFirstLessonStage || step_ != kLessonDropStep) return false;
  if (column != kDropColumn) {
    eng::Audio::instance().playEffect("wrong.mp3");
    return true;
  }
  step_ = kLessonLandingStep;
  for (eng::Node* node : {static_cast<eng::Node*>(finger_), static_cast<eng::Node*>(window_)}) {
    node->stopAllActions();
    node->runAction(lesson::fadeOut());
  }
  text_->stopAllChildActions();
  text_->runChildAction(lesson::fadeOut());
  if (eng::Node* target = level_.layer()->getChildByTag(lesson::kTargetTag)) {
    target->stopAllActions();
    target->runAction(
        eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(0.1f), board::removeSelf()}));
  }
  // No more touches until the start window's Play.
  level_.setPlayStopped(true);
  return false;
}

void LevelLessons::lessonGroupLanded() {
  if (stage_ != kFirstLessonStage || step_ != kLessonLandingStep) return;
  while (eng::Node* mark = level_.layer()->getChildByTag(lesson::kHighlightTag)) mark->removeFromParent(true);
  level_.dim()->runAction(after(kEndDelay, eng::CallFunc::create([this] { endLesson1(); })));
}

void LevelLessons::endLesson1() {
  stage_ = kNoLessonStage;
  step_ = 0;
  eng::Node* layer = level_.layer();
  layer->reorderChild(level_.overlay(), 2);
  layer->reorderChild(level_.laser(), 0);
  level_.setPlayStopped(true);
  level_.startLevel();
}
