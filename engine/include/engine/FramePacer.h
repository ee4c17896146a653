#pragma once
// Keeps frames at the director's interval and measures the real time between them.
#include <chrono>

namespace eng {

class FramePacer {
 public:
  FramePacer();
  // Sleeps until `interval` seconds have passed since the previous frame began; returns the real time
  // elapsed since then (including the sleep).
  double waitForNextFrame(double interval);
  // Forgets the time spent away (in the background), so it is never handed to the game.
  void restart();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_;
  Clock::duration lateness_{std::chrono::microseconds(100)};  // how late sleeps wake, on average
};

}  // namespace eng
