#include "engine/Action.h"

#include <algorithm>

#include "ActionStepTime.h"
#include "engine/SceneMemory.h"

namespace eng {

void* Action::operator new(size_t bytes) {
  return SceneMemory::allocateShared(bytes);
}

void Action::operator delete(void* block, size_t bytes) {
  SceneMemory::freeShared(block, bytes);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float dt) {
  (void)dt;
  done_ = true;
  update(1);
}

ActionInterval::ActionInterval(float duration) {
  duration_ = std::max(0.0f, duration);
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  double overrun = 0;
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
    overrun = std::max(0.0, elapsed_ - duration_);
  }
  // The end was reached `overrun` seconds before the end of this step.
  detail::StepTimeLeftScope ended(overrun);
  // A zero-length action completes in its first step.
  update(duration_ > 0 ? static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)) : 1.0f);
}

}  // namespace eng
