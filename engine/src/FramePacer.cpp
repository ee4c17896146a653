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
  Clock::time_point t = Clock::now();
  // Sleep coarsely, then spin the last millisecond: a sleep overshoots by up to a millisecond or two.
  while (due - t > std::chrono::milliseconds(2)) {
    std::this_thread::sleep_for(due - t - std::chrono::milliseconds(1));
    t = Clock::now();
  }
  while (t < due) t = Clock::now();
  const double elapsed = std::chrono::duration<double>(t - last_).count();
  last_ = t;
  return elapsed;
}

}  // namespace eng
