#pragma once
// Writes a recording while the game runs: the header first, then each touch as it is dispatched, flushed at
// once so a crash still leaves every touch before it in the file, and the end time when the run ends.
#include <fstream>
#include <optional>
#include <string>

#include "Recording.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace app {

class TouchRecorder {
 public:
  // False when the file cannot be written (`error()` says why).
  bool open(const std::string& path, const RecordingHeader& header);
  const std::string& error() const { return error_; }
  // Records a touch of finger `id` at play time `time`; answers whether the game should get it. The format
  // is one finger, so a second finger pressed while the first is down is neither recorded nor played.
  bool touch(double time, eng::TouchPhase phase, int id, eng::Vec2 pixels);
  // Lifts a finger still down and writes the end time.
  void finish(double time);

 private:
  void writeTouch(double time, eng::TouchPhase phase, eng::Vec2 pixels);

  std::ofstream out_;
  std::string error_;
  std::optional<int> finger_;
  eng::Vec2 lastPixels_;
};

}  // namespace app
