// The lessons of the special bricks: at Play on the level that brings lightning, metal, cracked bricks or
// bombs, and at the first freeze of the freeze level. The board waits while the message shows; a touch
// closes it once its brick is highlighted.
#include <array>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "level/LessonActions.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"
#include "shell/General.h"
#include "widgets/LabelTTF.h"

namespace {

struct BrickLesson {
  int kind;
  const char* textKey;
};
// By lesson stage 0..3.
constexpr std::array<BrickLesson, 4> kBrickLessons = {{{BrickKind::kLightning, "LIGHT_LESSON"},
                                                       {BrickKind::kMetal, "STEAL_LESSON"},
                                                       {BrickKind::kCracked, "CRACK_LESSON"},
                                                       {BrickKind::kBomb, "BOMB_LESSON"}}};
constexpr const char* kFreezeText = "FREEZ_LESSON";
constexpr float kPlayLessonDelay = 1.25f;
constexpr float kShown = 5;             // how long the message stays
constexpr float kFreezeClosableAt = 2;  // the freeze lesson may be closed this long after it shows
constexpr float kHighlightRemoval = 1;

eng::Sequence* removalAfterFade() {
  return eng::Sequence::create(
      {lesson::fadeOut(), eng::DelayTime::create(kHighlightRemoval), board::removeSelf()});
}

// The message window, its text and the dim come in after `delay`, stay kShown seconds and go; the game
// resumes with the dim's fade.
void showMessage(LevelEditor& editor, const char* textKey, float delay) {
  editor.lessonWindow->stopAllActions();
  editor.lessonWindow->setPosition(General::centerPoint);
  editor.lessonWindow->setScale(lesson::kMessageScale);
  editor.lessonWindow->setOpacity(0);
  editor.lessonWindow->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), editor.delayedEffect("fly_in1.mp3"),
                             lesson::flyIn(), eng::DelayTime::create(kShown), lesson::fadeOut()}));
  editor.lessonText->stopAllChildActions();
  editor.lessonText->setOpacity(0);
  editor.showLessonText(textKey);
  editor.lessonText->runChildAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(lesson::kFlyIn, 255),
                             eng::DelayTime::create(kShown), lesson::fadeOut()}));
  editor.dimLayer->stopAllActions();
  editor.dimLayer->setOpacity(0);
  editor.dimLayer->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(lesson::kFlyIn, 150),
                             eng::DelayTime::create(kShown), lesson::fadeOut(),
                             eng::CallFunc::create([&editor] { editor.resumeGame(); })}));
}

}  // namespace

void LevelEditor::runLesson2() {
  if (lessonStage < 0 || lessonStage >= static_cast<int>(kBrickLessons.size())) return;
  const BrickLesson& brickLesson = kBrickLessons[static_cast<size_t>(lessonStage)];
  brickStruct* found = nullptr;
  for (BrickColumn& column : board_.columns()) {
    for (auto& brick : column) {
      if (!found && brick->kind == brickLesson.kind && brick->sprite) found = brick.get();
    }
  }
  if (!found) {
    // Without its brick on the board the level is played without the lesson.
    endLesson2();
    return;
  }
  createLessonLabels();
  // Play's resume is cancelled: the board waits for the message.
  backgroundCarrier()->stopAllActions();
  paused = true;
  pauseOrResumeActions(true);
  showMessage(*this, brickLesson.textKey, kPlayLessonDelay);

  const std::string picture = brickFrameName(found->kind, 0);
  eng::Sprite* mark =
      lesson::highlight(*this, picture, found->sprite->getPosition() + board_.boardNode()->getPosition());
  mark->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kPlayLessonDelay), eng::FadeTo::create(lesson::kFlyIn, 255),
       eng::CallFunc::create([this] { accessTapBlock1(); }), eng::DelayTime::create(kShown),
       eng::CallFunc::create([this] { endLesson2(); }), removalAfterFade()}));
}

void LevelEditor::runLesson3(float delay, brickStruct* brick) {
  if (!brick || !brick->sprite) return;
  createLessonLabels();
  lessonStep = kLessonWaiting;
  showMessage(*this, kFreezeText, delay);

  const eng::Vec2 at = brick->sprite->getPosition() + eng::Vec2(0, board_.overlayNode()->getPosition().y);
  eng::Sprite* mark = lesson::highlight(*this, brickFrameName(brick->kind, 0), at);
  mark->runAction(eng::Sequence::create(
      {eng::DelayTime::create(delay), eng::FadeTo::create(lesson::kFlyIn, 255),
       eng::DelayTime::create(kFreezeClosableAt), eng::CallFunc::create([this] { accessTapBlock1(); }),
       eng::DelayTime::create(kShown - kFreezeClosableAt), eng::CallFunc::create([this] { endLesson2(); }),
       removalAfterFade()}));
  eng::Sprite* ice = eng::Sprite::createWithSpriteFrameName("brick_frozen.png");
  const eng::Size size = mark->getContentSize();
  ice->setPosition(size.width / 2, size.height / 2);
  ice->setOpacity(0);
  mark->addChild(ice, 0, lesson::kHighlightTag);
  ice->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(lesson::kFlyIn, 255),
                             eng::DelayTime::create(kShown), lesson::fadeOut()}));
}
