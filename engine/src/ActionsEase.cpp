/*
 * Runs another interval action along a bent time line. ActionEase takes over the inner action's
 * duration and passes start and stop on to it, but each update hands it ease(t) in place of t.
 * Ease supplies the curves, chosen by kind and, for the power curves, shaped by a rate.
 */
#include <cmath>
#include <numbers>

#include "EngineInternal.h"
#include "engine/Actions.h"
#include "engine/Log.h"

namespace eng {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
  inner_->retain();
}

ActionEase::~ActionEase() {
  inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // Skipped when the inner action has no target, so one that is not running is not stopped again.
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  inner_->update(ease(t));
}

void ActionEase::prefetchParts(int depth) const {
  prefetchPart(inner_, depth);
}

Ease* Ease::create(EaseKind kind, ActionInterval* inner, float rate) {
  if (!inner) {
    logLine("Ease::create: null action");
    return nullptr;
  }
  return detail::autoreleased(new Ease(kind, inner, rate));
}

// Inner actions of an interval are intervals themselves, so the copy is one as well.
Ease* Ease::clone() const {
  return detail::autoreleased(new Ease(kind_, static_cast<ActionInterval*>(inner_->clone()), rate_));
}

float Ease::ease(float t) const {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (kind_) {
    case EaseKind::In:
      return std::pow(t, rate_);
    case EaseKind::Out:
      return std::pow(t, 1 / rate_);
    case EaseKind::InOut: {
      const float u = t * 2;
      // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125, and
      // t = 0.75 gives 1 - 0.125 = 0.875.
      return u < 1 ? 0.5f * std::pow(u, rate_) : 1 - 0.5f * std::pow(2 - u, rate_);
    }
    case EaseKind::SineIn:
      return 1 - std::cos(t * pi / 2);
    case EaseKind::SineOut:
      return std::sin(t * pi / 2);
    case EaseKind::SineInOut:
      return -0.5f * (std::cos(pi * t) - 1);
  }
  return t;
}

}  // namespace eng
