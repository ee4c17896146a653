#include "engine/FramePacer.h"

#include <thread>

namespace eng {

FramePacer::FramePacer() : last_(Clock::now()) {}

void FramePacer::restart() {
  last_ = Clock::now();
}

double FramePacer::waitForNextFrame(double interval) {
  const Clock::time_point due =
      last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
  // Sleep to just before the deadline and spin only the last moment: Linux wakes a sleeper some tens of
  // microseconds late, and a spin that began a millisecond early cost a millisecond of CPU every frame.
  constexpr auto kSpinBefore = std::chrono::microseconds(250);
  if (due - Clock::now() > kSpinBefore) std::this_thread::sleep_until(due - kSpinBefore);
  Clock::time_point t = Clock::now();
  while (t < due) t = Clock::now();
  const double elapsed = std::chrono::duration<double>(t - last_).count();
  last_ = t;
  return elapsed;
}

}  // namespace eng
