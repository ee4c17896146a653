// Kept apart from the other actions: it needs the progress timer.
#include "EngineInternal.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percent) {
  return detail::autoreleased(new ProgressTo(duration, percent));
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  if (!timer) {
    logLine("ProgressTo: the target is not a progress timer; nothing will change");
    // The base class has already started, so the action stays attached to its target; update()
    // repeats the cast and changes nothing.
    return;
  }
  from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
  // From 20 to 80, t = 0.5 gives 20 + 60 * 0.5 = 50.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const {
  return create(duration_, to_);
}

}  // namespace eng
