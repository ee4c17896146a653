#pragma once
// Every touch the bot gives the game goes through here, at the play time the program's frame loop would
// deliver it, so a game can also be written as a recording that `quorvex --replay` plays to the same end.
#include <memory>
#include <string>

#include "engine/Touch.h"
#include "engine/Types.h"

namespace app {
class TouchRecorder;
}

namespace levelcheck {

class Taps {
 public:
  Taps();
  ~Taps();
  // Starts writing the game to `path` (seed, level and frame step in the header); false when it cannot.
  bool record(const std::string& path, unsigned seed, int level, double frameStep);
  // The play time of the next frame's start: touches given now are due then.
  void setTime(double playTime) { time_ = playTime; }
  // A tap on the board in a column, and one on a point of the scene (a window's button).
  void column(int column);
  void at(eng::Vec2 design);
  // Writes the end of the recording.
  void finish(double playTime);

 private:
  void touch(eng::TouchPhase phase, eng::Vec2 pixels);

  double time_ = 0, frameStep_ = 0;
  std::unique_ptr<app::TouchRecorder> recorder_;
};

}  // namespace levelcheck
