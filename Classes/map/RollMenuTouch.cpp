// Dragging, throwing and tapping the roll.
#include <cmath>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/General.h"
#include "shell/ObjCCalls.h"

namespace {

// A touch that strays further than this from where it started is a drag, not a tap.
constexpr float kTapSlop = 5;
constexpr float kFollowSeconds = 0.05f;
// Speeds in units per millisecond.
constexpr double kFastSpeed = 3;
constexpr double kFastSpeedReplacement = 4;
constexpr double kThrowFriction = 0.004;
constexpr double kThrowSecondsFactor = 500;
constexpr int kFollowTag = 0x5011;
constexpr int kGlowZ = 2;
constexpr float kTapGlowWait = 0.1f;
constexpr float kTapGlowFade = 0.35f;

// The gesture clock: the game's own running time, which only moves forward and is the same on a replay.
double nowMilliseconds() {
  return eng::Director::instance().getTotalTime() * 1000.0;
}

// View y grows downward, in design units.
float viewY(const eng::Touch* touch) {
  return General::windowSize.height - touch->getLocation().y;
}

}  // namespace

bool RollMenu::touchBegan(eng::Touch* touch) {
  gestureStartY_ = viewY(touch);
  previousDeltaY_ = 0;
  gestureStartTime_ = nowMilliseconds();
  moving_ = false;
  stopAllActions();
  scrollOffset_ = getPosition().y;
  dragDistance_ = 0;
  return true;
}

void RollMenu::touchMoved(eng::Touch* touch) {
  if (!moving_) animateSlices();
  dragDistance_ = std::fabs(viewY(touch) - gestureStartY_);
  if (dragDistance_ > kTapSlop) {
    if (!moving_)
      if (Map* map = Map::sharedInstance()) map->closeIfVisible();
    moving_ = true;
  }

  float d = touch->getLocation().y - touch->getPreviousLocation().y;
  if ((d < 0 && previousDeltaY_ > 0) || (d > 0 && previousDeltaY_ < 0)) {
    // The speed of a throw is measured from the last change of direction.
    gestureStartY_ = viewY(touch);
    gestureStartTime_ = nowMilliseconds();
  }
  previousDeltaY_ = d;

  if (scrollBy(d) != 0) followOffset(kFollowSeconds, false);
}

void RollMenu::touchEnded(eng::Touch* touch) {
  if (moving_) {
    throwRoll(touch);
  } else {
    tapAt(touch);
  }
}

void RollMenu::touchCancelled(eng::Touch*) {
  eng::logLine("Touch cancelled!");
}

float RollMenu::scrollBy(float step) {
  float wanted = scrollOffset_ + step;
  if (wanted < -maximumScroll_) wanted = -maximumScroll_;
  if (wanted > ADD_SCROLL_BEGIN) wanted = ADD_SCROLL_BEGIN;
  float taken = wanted - scrollOffset_;
  scrollOffset_ = wanted;
  return taken;
}

// Moves to the stored offset rather than by the step: a new move replaces the one still running, so
// quick moves never fall behind the offset nor carry the roll past its bounds.
void RollMenu::followOffset(float duration, bool eased) {
  stopActionByTag(kFollowTag);
  eng::ActionInterval* move = eng::MoveTo::create(duration, {getPosition().x, scrollOffset_});
  eng::Action* action = eased ? static_cast<eng::Action*>(eng::EaseSineOut(move)) : move;
  action->setTag(kFollowTag);
  runAction(action);
}

void RollMenu::throwRoll(eng::Touch* touch) {
  double elapsed = nowMilliseconds() - gestureStartTime_;
  double along = double(gestureStartY_ - viewY(touch));
  // A drag that took no measurable time has no speed to throw with.
  if (elapsed <= 0) return;
  double speed = std::fabs(along) / elapsed;
  if (speed == 0) return;
  double d = speed > kFastSpeed ? kFastSpeedReplacement : speed;
  double throwBy = (along < 0 ? -1 : 1) * d * d / kThrowFriction;
  float taken = scrollBy(float(throwBy));
  if (taken == 0) return;
  followOffset(float(std::fabs(double(taken)) / speed / kThrowSecondsFactor), true);
}

void RollMenu::tapAt(eng::Touch* touch) {
  int slice = sliceAtHeight(int(convertTouchToNodeSpace(touch).y));
  if (slice < 0 || slice >= int(sliceFrames_.size())) return;
  eng::Vec2 p = sliceFrames_[slice]->convertTouchToNodeSpace(touch);
  int position = -1;
  for (int i = 0; i < kLevelsPerSlice && position < 0; ++i) {
    const int* anchor = typePos[mapTypes[slice]][i];
    if (getRectForPoint(float(anchor[0]), float(anchor[1])).containsPoint(p)) position = i;
  }
  if (position < 0) return;

  int level = position + kLevelsPerSlice * slice;
  if (level >= Map::getUnlockedLevelsCount()) {
    eng::Audio::instance().playEffect("wrong.mp3");
    return;
  }
  if (tapGlow_) tapGlow_->removeFromParent();
  tapGlow_ = eng::Sprite::createWithSpriteFrameName(glowFrameName(level, ObjCCalls::getLevelStars(level)));
  tapGlow_->setPosition(levelMarks_[level]->getPosition());
  marks_->addChild(tapGlow_, kGlowZ);
  tapGlow_->runAction(
      eng::Sequence::create({eng::DelayTime::create(kTapGlowWait), eng::FadeTo::create(kTapGlowFade, 0)}));

  eng::Vec2 point = levelWindowPoint(level);
  if (Map* map = Map::sharedInstance()) map->openLevel(level, point.x, point.y, true);
}
