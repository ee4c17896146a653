#pragma once
// Scripted touches for headless runs: one "time phase x y" per line (seconds since start, down/move/up,
// frame pixels with y down); '#' starts a comment.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "Options.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace app {

// Beyond these a line is a broken script, not a touch: a finger far off any frame or hours into a run.
inline constexpr double kMaxScriptCoordinate = 100000;  // pixels, either side of the frame's origin
inline constexpr double kMaxScriptSeconds = kMaxRunSeconds;

struct ScriptedTouch {
  double time;
  eng::TouchPhase phase;
  eng::Vec2 pixels;
};

struct InputScript {
  std::vector<ScriptedTouch> touches;  // in time order
  std::string error;                   // "name:line: what is wrong", empty when the text was good
};

InputScript parseInputScript(const std::string& text, const std::string& name);
// `lineCount`, when known, makes room for that many touches at once.
InputScript parseInputScript(std::istream& lines, const std::string& name, size_t lineCount = 0);
InputScript loadInputScript(const std::string& path);

// Hands out the touches that are due as the play time advances.
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<ScriptedTouch> touches) : touches_(std::move(touches)) {}
  // The touches with time <= `now` not handed out yet.
  std::vector<ScriptedTouch> due(double now);
  bool finished() const { return next_ == touches_.size(); }

 private:
  std::vector<ScriptedTouch> touches_;
  size_t next_ = 0;
};

}  // namespace app
