// The first level's guided exercise: welcome texts, then the player lifts the run at the foot of column 6
// and drops it on column 1, where it breaks with its partners; the level's start window follows.
#include <cmath>
#include <numbers>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/LessonActions.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"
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

eng::CallFunc* setText(LevelEditor& editor, const char* key) {
  return eng::CallFunc::create([&editor, key] { editor.showLessonText(key); });
}

// The finger picture points up, its tip at its anchor. Placed by its lower-left corner at `corner`, this is
// the turn that points it from its tip at `target`.
float fingerTurnToward(const eng::Sprite& finger, eng::Vec2 corner, eng::Vec2 target) {
  const eng::Size size = finger.getContentSize();
  const eng::Vec2 tip =
      corner + eng::Vec2(size.width * finger.getAnchorPoint().x, size.height * finger.getAnchorPoint().y);
  return std::atan2(target.x - tip.x, target.y - tip.y) * 180 / std::numbers::pi_v<float>;
}

// One beat lasts 0.25 + 0.25 + 0.75 = 1.25 s. It changes the scale alone, so fades and moves can
// run on the finger beside it.
eng::RepeatForever* fingerPulse() {
  return eng::RepeatForever::create(eng::Sequence::create(
      {eng::ScaleTo::create(0.25f, 0.8f), eng::ScaleTo::create(0.25f, 1), eng::DelayTime::create(0.75f)}));
}

}  // namespace

void LevelEditor::runLesson1() {
  BrickColumn& liftColumn = board_.columns()[kLiftColumn];
  if (liftColumn.size() <= static_cast<size_t>(kHighlightedRow)) {
    // A level file that does not fit the script: the player gets the level without the exercise.
    eng::logLine("Lesson 1: column %d has no brick %d, the lesson is left out", kLiftColumn, kHighlightedRow);
    endLesson1();
    return;
  }
  createLessonLabels();
  // Marks of a start the scene took away when it left the stage.
  for (int tag : {lesson::kHighlightTag, lesson::kTargetTag}) {
    while (eng::Node* left = getChildByTag(tag)) left->removeFromParent(true);
  }
  const eng::Size win = General::windowSize;
  const brickStruct& a = *liftColumn[kHighlightedRow];
  const eng::Vec2 at = cellPosition(kLiftColumn, kHighlightedRow) + board_.boardNode()->getPosition();

  lessonWindow->stopAllActions();
  lessonWindow->setPosition(General::centerPoint);
  lessonWindow->setScale(lesson::kMessageScale);
  lessonWindow->setOpacity(0);
  const float windowHeight = lessonWindow->getContentSize().height;
  lessonWindow->runAction(eng::Sequence::create(
      {eng::DelayTime::create(1.25f), delayedEffect("fly_in1.mp3"), lesson::flyIn(),
       eng::EaseSineIn(eng::ScaleTo::create(0.15f, 1)), eng::DelayTime::create(1.5f), lesson::fadeOut(),
       eng::DelayTime::create(0.25f), eng::FadeTo::create(0.25f, 255), eng::DelayTime::create(2.5f),
       lesson::fadeOut(), eng::MoveTo::create(0, {win.width / 2, win.height - windowHeight / 2}),
       eng::DelayTime::create(0.25f), eng::ScaleTo::create(0, lesson::kMessageScale),
       delayedEffect("fly_in1.mp3"), lesson::flyIn()}));

  lessonText->stopAllChildActions();
  lessonText->setOpacity(0);
  showLessonText("WELCOME");
  lessonText->runChildAction(
      eng::Sequence::create({eng::DelayTime::create(1.25f), eng::FadeTo::create(0.3f, 255),
                             eng::DelayTime::create(1.65f), lesson::fadeOut(), eng::DelayTime::create(0.25f),
                             eng::FadeTo::create(0.25f, 255), eng::DelayTime::create(2.5f), lesson::fadeOut(),
                             eng::DelayTime::create(0.25f), eng::FadeTo::create(0.3f, 255)}));
  lessonText->runChildAction(
      eng::Sequence::create({eng::DelayTime::create(3.5f), setText(*this, "LESSON_1.1"),
                             eng::DelayTime::create(3.25f), setText(*this, "LESSON_1.2")}));

  dimLayer->stopAllActions();
  dimLayer->setOpacity(0);
  dimLayer->runAction(after(6.65f, eng::FadeTo::create(0.5f, 150)));

  reorderChild(board_.laser(), lesson::kZ);
  // The beam shows on the board that waits for the player, whatever paused it before.
  board_.laser()->resumeSchedulerAndActions();
  board_.laser()->stopAllActions();
  board_.laser()->setPosition(at.x - kLaserOffset, board_.laser()->getPosition().y);
  board_.laser()->runAction(after(kShowMarks, eng::FadeTo::create(kMarkFade, 255)));

  eng::Sprite* mark = lesson::highlight(*this, brickFrameName(a.kind, 2 - a.crack), at);
  // The board was paused when the scene came on stage; the player gets it with the highlight.
  mark->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kShowMarks), eng::FadeTo::create(kMarkFade, 255), eng::CallFunc::create([this] {
         accessTapBlock1();
         resumeGame();
       })}));

  lessonFinger->stopAllActions();
  lessonFinger->setOpacity(0);
  lessonFinger->setAnchorPoint({0.5f, 1});
  reorderChild(lessonFinger, lesson::kZ);
  const eng::Size finger = lessonFinger->getContentSize();
  const eng::Vec2 corner(at.x - finger.width + kFingerLeft, at.y - finger.height - kFingerBelow);
  lessonFinger->setPosition(corner);
  // Below the brick to lift, pointing at it.
  lessonFinger->setRotation(fingerTurnToward(*lessonFinger, corner, at));
  lessonFinger->runAction(fingerPulse());
  lessonFinger->runAction(after(kShowMarks, eng::FadeTo::create(kMarkFade, 255)));
}

bool LevelEditor::lessonRefusesLift(int column) {
  if (lessonStage != kFirstLessonStage || lessonStep != kLessonLiftStep) return false;
  if (column != kLiftColumn) {
    eng::Audio::instance().playEffect("wrong.mp3");
    return true;
  }
  removeChildByTag(lesson::kHighlightTag);
  lessonStep = kLessonDropStep;
  // The cell the run's former foot will take, under column 1's bricks.
  const eng::Vec2 landing = cellPosition(kDropColumn, kHighlightedRow) + board_.boardNode()->getPosition();
  const float targetX = landing.x;

  eng::Sprite* target = eng::Sprite::createWithSpriteFrameName("laser.png");
  target->setBlendFunc(eng::BlendFunc::additive());
  target->ignoreAnchorPointForPosition(true);
  target->setPosition(targetX - kLaserOffset, board_.bottomRowY() - kLaserOffset);
  target->setOpacity(0);
  addChild(target, lesson::kZ, lesson::kTargetTag);
  target->runAction(after(0.5f, eng::FadeTo::create(kMarkFade, 255)));

  const eng::Size finger = lessonFinger->getContentSize();
  const eng::Vec2 corner(targetX + finger.width - kFingerRightOfTarget, lessonFinger->getPosition().y);
  lessonFinger->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(0.25f), eng::MoveTo::create(0, corner),
                             eng::RotateTo::create(0, fingerTurnToward(*lessonFinger, corner, landing)),
                             eng::FadeTo::create(kMarkFade, 255)}));
  lessonWindow->stopAllActions();
  lessonWindow->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(0.1f), setText(*this, "LESSON_1.3"),
                             eng::DelayTime::create(0.15f), eng::ScaleTo::create(0, lesson::kMessageScale),
                             delayedEffect("fly_in1.mp3"), lesson::flyIn()}));
  lessonText->stopAllChildActions();
  lessonText->runChildAction(eng::Sequence::create(
      {lesson::fadeOut(), eng::DelayTime::create(0.25f), eng::FadeTo::create(0.3f, 255)}));

  // The run at the foot of column 6 breaks with these once it lands on column 1.
  const int kind = board_.columns()[kLiftColumn].back()->kind;
  for (const auto& cell : kBreakCells) {
    eng::Sprite* partner = lesson::highlight(
        *this, brickFrameName(kind, 0), cellPosition(cell[0], cell[1]) + board_.boardNode()->getPosition());
    partner->runAction(after(0.5f, eng::FadeTo::create(kMarkFade, 255)));
  }
  return false;
}

// Same contract as lessonRefusesLift: true refuses and leaves the step as it is, so another column
// can be tried; column 1 advances it to the landing step.
bool LevelEditor::lessonRefusesDrop(int column) {
  if (lessonStage != kFirstLessonStage || lessonStep != kLessonDropStep) return false;
  if (column != kDropColumn) {
    eng::Audio::instance().playEffect("wrong.mp3");
    return true;
  }
  lessonStep = kLessonLandingStep;
  for (eng::Node* node : {static_cast<eng::Node*>(lessonFinger), static_cast<eng::Node*>(lessonWindow)}) {
    // Also ends the finger's endless pulse and any fade-in still running.
    node->stopAllActions();
    node->runAction(lesson::fadeOut());
  }
  lessonText->stopAllChildActions();
  lessonText->runChildAction(lesson::fadeOut());
  if (eng::Node* target = getChildByTag(lesson::kTargetTag)) {
    target->stopAllActions();
    target->runAction(
        eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(0.1f), board::removeSelf()}));
  }
  // No more touches until the start window's Play.
  playStopped = true;
  return false;
}

// Acts only between the accepted drop and the end of the lesson. The marks go at once; the start
// window waits 2 s.
void LevelEditor::lessonGroupLanded() {
  if (lessonStage != kFirstLessonStage || lessonStep != kLessonLandingStep) return;
  while (eng::Node* mark = getChildByTag(lesson::kHighlightTag)) mark->removeFromParent(true);
  dimLayer->runAction(after(kEndDelay, eng::CallFunc::create([this] { endLesson1(); })));
}

void LevelEditor::endLesson1() {
  lessonStage = kNoLessonStage;
  lessonStep = 0;
  reorderChild(board_.overlayNode(), 2);
  reorderChild(board_.laser(), 0);
  playStopped = true;
  startLevel();
}
