// The lessons of the special bricks: at Play on the level that brings lightning, metal, cracked bricks or
// bombs, and at the first freeze of the freeze level. The board waits while the message shows; a touch
// closes it once its brick is highlighted.
#include <array>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BrickStruct.h"
#include "level/lessons/LessonActions.h"
#include "level/lessons/LevelLessons.h"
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

}  // namespace

// The message stays kShown seconds.
void LevelLessons::showMessage(const char* textKey, float delay) {
  window_->stopAllActions();
  window_->setPosition(General::centerPoint);
  window_->setScale(lesson::kMessageScale);
  window_->setOpacity(0);
  window_->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), level_.delayedEffect("fly_in1.mp3"),
                             lesson::flyIn(), eng::DelayTime::create(kShown), lesson::fadeOut()}));
  text_->stopAllChildActions();
  text_->setOpacity(0);
  showLessonText(textKey);
  text_->runChildAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(lesson::kFlyIn, 255),
                             eng::DelayTime::create(kShown), lesson::fadeOut()}));
  eng::Node* dim = level_.dim();
  dim->stopAllActions();
  dim->setOpacity(0);
  dim->runAction(
      eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(lesson::kFlyIn, 150),
                             eng::DelayTime::create(kShown), lesson::fadeOut(),
                             eng::CallFunc::create([this] { level_.resumeGame(); })}));
}

void LevelLessons::runLesson2() {
  if (stage_ < 0 || stage_ >= static_cast<int>(kBrickLessons.size())) return;
  const BrickLesson& brickLesson = kBrickLessons[static_cast<size_t>(stage_)];
  const brickStruct* found = nullptr;
  for (int c = 0; c < Board::kColumns; ++c) {
    for (int r = 0; r < level_.columnHeight(c); ++r) {
      const brickStruct& brick = level_.brick(c, r);
      if (!found && brick.kind == brickLesson.kind && brick.sprite) found = &brick;
    }
  }
  if (!found) {
    // Without its brick on the board the level is played without the lesson.
    endLesson2();
    return;
  }
  createLessonLabels();
  // Play's resume is cancelled: the board waits for the message.
  level_.holdBoard();
  showMessage(brickLesson.textKey, kPlayLessonDelay);

  const std::string picture = level_.brickPicture(found->kind, 0);
  eng::Sprite* mark = lesson::highlight(*level_.layer(), picture,
                                        found->sprite->getPosition() + level_.boardNode()->getPosition());
  mark->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kPlayLessonDelay), eng::FadeTo::create(lesson::kFlyIn, 255),
       eng::CallFunc::create([this] { accessTapBlock1(); }), eng::DelayTime::create(kShown),
       eng::CallFunc::create([this] { endLesson2(); }), removalAfterFade()}));
}

void LevelLessons::runLesson3(float delay, const brickStruct* brick) {
  if (!brick || !brick->sprite) return;
  createLessonLabels();
  step_ = kLessonWaiting;
  showMessage(kFreezeText, delay);

  const eng::Vec2 at = brick->sprite->getPosition() + eng::Vec2(0, level_.overlay()->getPosition().y);
  eng::Sprite* mark = lesson::highlight(*level_.layer(), level_.brickPicture(brick->kind, 0), at);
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
