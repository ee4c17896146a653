#pragma once
// What a long run is watched for: the process's resident memory, its open files and the textures the
// engine keeps, logged at a fixed wall-clock interval (--stats-every).
#include <chrono>
#include <string>

namespace app {

struct ProcessStats {
  long residentKiB = 0;
  int openFiles = 0;
  size_t textures = 0;
};

ProcessStats sampleProcessStats();

// Logs one "Stats:" line every `interval` of wall-clock time, from the first call on.
class StatsLogger {
 public:
  explicit StatsLogger(double intervalSeconds) : interval_(intervalSeconds) {}
  void tick(int frames, double playTime);

 private:
  double interval_;
  bool started_ = false;
  std::chrono::steady_clock::time_point start_, next_;
};

}  // namespace app
