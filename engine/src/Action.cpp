#include "engine/Action.h"

#include <algorithm>

#include "ActionStepTime.h"
#include "engine/ActionMemory.h"

namespace eng {

// A sanitizer build keeps actions on the general heap: its leak report and its quarantine of freed
// blocks then see every action, where our chunks would hand a dead action's block straight out again.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ACTIONS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ACTIONS_ON_THE_HEAP 1
#endif
#endif

void* Action::operator new(size_t bytes) {
#ifdef QV_ACTIONS_ON_THE_HEAP
  return ::operator new(bytes);
#else
  return ActionMemory::shared().allocate(bytes);
#endif
}

void Action::operator delete(void* block, size_t bytes) {
#ifdef QV_ACTIONS_ON_THE_HEAP
  ::operator delete(block, bytes);
#else
  ActionMemory::shared().free(block, bytes);
#endif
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
