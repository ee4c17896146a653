#include "engine/FramePacer.h"

#include <algorithm>
#include <thread>

namespace eng {
namespace {

constexpr std::chrono::microseconds kLeastSpin{50}, kMostSpin{1000};

}  // namespace

FramePacer::FramePacer() : last_(Clock::now()) {}

void FramePacer::restart() {
  last_ = Clock::now();
}

double FramePacer::waitForNextFrame(double interval) {
  const Clock::time_point due =
      last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
  // Sleep to just before the deadline and spin only the last moment: Linux wakes a sleeper some tens of
  // microseconds late, and a spin that began a millisecond early cost a millisecond of CPU every frame.
  // The spin covers twice the lateness seen lately, within bounds.
  const auto spin = std::clamp(2 * lateness_, std::chrono::duration_cast<Clock::duration>(kLeastSpin),
                               std::chrono::duration_cast<Clock::duration>(kMostSpin));
  if (due - Clock::now() > spin) {
    const Clock::time_point wake = due - spin;
    std::this_thread::sleep_until(wake);
    // An average over the last eight wakes or so: one late wake does not stretch every spin after it.
    lateness_ += (std::max(Clock::now() - wake, Clock::duration::zero()) - lateness_) / 8;
  }
  Clock::time_point t = Clock::now();
  while (t < due) t = Clock::now();
  const double elapsed = std::chrono::duration<double>(t - last_).count();
  last_ = t;
  return elapsed;
}

}  // namespace eng
