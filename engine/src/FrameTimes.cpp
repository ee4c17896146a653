/*
 * Measures frame durations and sums them up in one line of text. Durations go into histograms of
 * fixed steps, so memory does not grow with the length of a run, and running sums give the mean
 * and spread. FrameTimes keeps one histogram for drawing and one for intervals, beside the wall
 * and CPU clocks started by start().
 */
#include "engine/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

double clockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

double wallSeconds() {
  return clockSeconds(CLOCK_MONOTONIC);
}

double processCpuSeconds() {
  return clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

void DurationHistogram::add(double seconds) {
  const double ms = std::max(0.0, seconds * 1000);
  // A negative duration counts as zero, and one beyond the range falls into the last step.
  const size_t step = std::min(counts_.size() - 1, size_t(ms / kStepMs));
  ++counts_[step];
  ++count_;
  sumMs_ += ms;
  sumSquaresMs_ += ms * ms;
  maxMs_ = std::max(maxMs_, ms);
}

double DurationHistogram::percentileMs(double fraction) const {
  if (count_ == 0) return 0;
  // The rank of the wanted duration: half of 5 is 2.5, so the third shortest.
  const double wanted = std::ceil(fraction * count_);
  double seen = 0;
  for (size_t step = 0; step < counts_.size(); ++step) {
    seen += counts_[step];
    // The upper edge of the step, never past the longest duration seen (the last step has no edge).
    if (seen >= wanted)
      return step + 1 < counts_.size() ? std::min(maxMs_, double(step + 1) * kStepMs) : maxMs_;
  }
  return maxMs_;
}

double DurationHistogram::spreadMs() const {
  if (count_ < 2) return 0;
  const double mean = meanMs();
  // Mean of the squares less the square of the mean: 10 and 20 ms give 250 - 225, so 5 ms.
  // Rounding can take the difference just below zero, where the root would be NaN.
  return std::sqrt(std::max(0.0, sumSquaresMs_ / count_ - mean * mean));
}

void FrameTimes::start() {
  startWall_ = wallSeconds();
  startCpu_ = processCpuSeconds();
}

void FrameTimes::addDrawn(double seconds) {
  drawn_.add(seconds);
  // The clocks start again after the first drawn frame, which leaves loading out of the CPU
  // figures. summary() therefore divides by one frame fewer.
  if (drawn_.count() == 1) start();
}

std::string FrameTimes::summary() const {
  if (drawn_.count() == 0) return "";
  const double wall = wallSeconds() - startWall_, cpu = processCpuSeconds() - startCpu_;
  const int played = std::max(1, drawn_.count() - 1);
  char line[320];
  int n = std::snprintf(line, sizeof line,
                        "Frame times: %d drawn, draw and present p50 %.2f ms p99 %.2f ms max %.2f ms; "
                        "process CPU in play %.2f ms a frame, %.1f%% of one core",
                        drawn_.count(), drawn_.percentileMs(0.5), drawn_.percentileMs(0.99), drawn_.maxMs(),
                        cpu * 1000 / played, wall > 0 ? cpu * 100 / wall : 0.0);
  if (intervals_.count() > 0 && n > 0 && size_t(n) < sizeof line) {
    std::snprintf(line + n, sizeof line - size_t(n),
                  "; interval mean %.2f ms, jitter %.2f ms sd, p99 %.2f ms", intervals_.meanMs(),
                  intervals_.spreadMs(), intervals_.percentileMs(0.99));
  }
  return line;
}

}  // namespace eng
