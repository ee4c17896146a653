#pragma once
// What the frames of a run cost: the time each drawn frame took to draw and present, the real time between
// shown frames and the process's CPU time in play, summed up in one log line at the run's end. Fixed memory,
// whatever the length of the run.
#include <array>
#include <cstdint>
#include <string>

namespace eng {

// Counts of durations in 0.05 ms steps up to 100 ms (longer ones in the last step), for percentiles.
class DurationHistogram {
 public:
  void add(double seconds);
  int count() const { return count_; }
  // The duration at or under which `fraction` of the counted ones lie, in milliseconds.
  double percentileMs(double fraction) const;
  double maxMs() const { return maxMs_; }
  double meanMs() const { return count_ ? sumMs_ / count_ : 0; }
  // The standard deviation, in milliseconds.
  double spreadMs() const;

 private:
  static constexpr double kStepMs = 0.05;
  std::array<uint32_t, 2000> counts_{};
  int count_ = 0;
  double sumMs_ = 0, sumSquaresMs_ = 0, maxMs_ = 0;
};

class FrameTimes {
 public:
  // Starts the run's clocks (wall and process CPU); the first drawn frame starts them again, so the CPU
  // share is that of play, not of the start-up the first frame finishes.
  void start();
  void addDrawn(double seconds);
  void addInterval(double seconds) { intervals_.add(seconds); }
  // "Frame times: ..." for the run so far; empty when no frame was drawn.
  std::string summary() const;

 private:
  DurationHistogram drawn_, intervals_;
  double startWall_ = 0, startCpu_ = 0;
};

// Seconds of a monotonic clock, and of CPU time used by the whole process.
double wallSeconds();
double processCpuSeconds();

}  // namespace eng
