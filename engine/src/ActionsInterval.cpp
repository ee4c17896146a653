/*
 * Interval actions that move, scale, fade, turn or tint a node over time, plus a plain delay.
 * Starting one records the node's current state, and update(t) computes the value for progress t
 * from that record instead of adding to what the node has now. Start must therefore come before
 * update, and changes made to the same property from elsewhere during the run are overwritten.
 * Clones are built from the requested values, not from the recorded start, so a copy can run on
 * another node.
 */
#include <algorithm>
#include <cmath>

#include "EngineInternal.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace eng {

using detail::autoreleased;
namespace {

float lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  // Rounds first, then clamps, so that a t outside 0 to 1 cannot wrap round. From 0 to 255, t =
  // 0.5 gives 128, and t = 1.2 gives 306, which becomes 255 and not 50.
  return static_cast<uint8_t>(std::clamp(std::lround(lerp(from, to, t)), 0l, 255l));
}

float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1 - t;
  // Cubic Bezier curve from a to d, pulled towards b and c. The weights add up to 1: at t = 0.5
  // they are 1/8, 3/8, 3/8 and 1/8.
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace

// --- MoveTo / MoveBy ---

MoveTo* MoveTo::create(float duration, Vec2 to) {
  return autoreleased(new MoveTo(duration, to));
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  delta_ = end_ - start_;
}

void MoveTo::update(float t) {
  // The end is set exactly, since start_ + delta_ * t can be off by a rounding error. Progress
  // above 1 stays at the end too.
  if (target_) target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

MoveTo* MoveTo::clone() const {
  return create(duration_, end_);
}

MoveBy* MoveBy::create(float duration, Vec2 by) {
  return autoreleased(new MoveBy(duration, by));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  delta_ = by_;
  // The end depends on where the node is at this start, so the rounds of a repeat add up: moving
  // by 10 from 0 three times ends at 30.
  end_ = start_ + by_;
}

MoveBy* MoveBy::clone() const {
  return create(duration_, by_);
}

MoveBy* MoveBy::reverse() const {
  return create(duration_, -by_);
}

// --- ScaleTo ---

ScaleTo* ScaleTo::create(float duration, float scale) {
  return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return autoreleased(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // The exact end value is used from t = 1 on, so no rounding error stays in the node's scale.
  target_->setScaleX(t >= 1 ? endX_ : lerp(startX_, endX_, t));
  target_->setScaleY(t >= 1 ? endY_ : lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const {
  return create(duration_, endX_, endY_);
}

// --- fades ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeTo* FadeTo::clone() const {
  return create(duration_, to_);
}

FadeIn* FadeIn::create(float duration) {
  return autoreleased(new FadeIn(duration));
}

FadeIn* FadeIn::clone() const {
  return create(duration_);
}

FiniteTimeAction* FadeIn::reverse() const {
  // A fade has no amount to negate, so its reverse is the opposite class with the same duration.
  return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
  return autoreleased(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
  return create(duration_);
}

FiniteTimeAction* FadeOut::reverse() const {
  return FadeIn::create(duration_);
}

// --- rotations ---

RotateTo* RotateTo::create(float duration, float degrees) {
  return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = std::fmod(target->getRotation(), 360.0f);
  // Turns the short way round. From 350 to 10 the difference is -340, which becomes +20, so the
  // node ends at 370, the same heading as 10. A difference of exactly 180 either way keeps its
  // sign.
  delta_ = std::fmod(to_ - start_, 360.0f);
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const {
  return create(duration_, to_);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The rotation is kept whole, not reduced to one turn, and by_ is not shortened: 720 degrees
  // makes two full spins.
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + by_ * t);
}

RotateBy* RotateBy::clone() const {
  return create(duration_, by_);
}

RotateBy* RotateBy::reverse() const {
  return create(duration_, -by_);
}

// --- TintTo ---

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return autoreleased(new TintTo(duration, {r, g, b}));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (target_) {
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
  }
}

TintTo* TintTo::clone() const {
  return create(duration_, to_.r, to_.g, to_.b);
}

// --- Bezier ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return autoreleased(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // Kept apart so that update() can end exactly on it instead of on the curve's computed last
  // point.
  final_ = start_ + config_.endPosition;
}

void BezierBy::update(float t) {
  if (!target_) return;
  if (t >= 1) {
    target_->setPosition(final_);
    return;
  }
  // The curve starts at 0 because the configured points are offsets from start_, which is added
  // afterwards.
  const float x = bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t);
  const float y = bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t);
  target_->setPosition(start_ + Vec2(x, y));
}

BezierBy* BezierBy::clone() const {
  return create(duration_, config_);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
  // Has to run first, as it records the start_ that the offsets below are taken from.
  BezierBy::startWithTarget(target);
  // Work relative to the start so that update() serves both kinds.
  config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
             absolute_.endPosition - start_};
  // Replaces the value set by the base class with the requested point itself, free of the rounding
  // in subtracting start_ and adding it again. The absolute points are left alone, so each new
  // start works out fresh offsets.
  final_ = absolute_.endPosition;
}

BezierTo* BezierTo::clone() const {
  return create(duration_, absolute_);
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
  // Fills time in the composites: a lone action is paired with a zero delay, and a spawn pads its
  // shorter part with one.
  return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const {
  return create(duration_);
}

}  // namespace eng
