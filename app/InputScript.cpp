#include "InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

std::optional<eng::TouchPhase> phaseNamed(const std::string& word) {
  if (word == "down") return eng::TouchPhase::Began;
  if (word == "move") return eng::TouchPhase::Moved;
  if (word == "up") return eng::TouchPhase::Ended;
  return std::nullopt;
}

}  // namespace

InputScript parseInputScript(const std::string& text, const std::string& name) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  bool fingerDown = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string phaseWord, extra;
    double time = 0, x = 0, y = 0;
    if (!(words >> time)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    }
    auto fail = [&](const std::string& what) {
      script.touches.clear();
      script.error = name + ":" + std::to_string(number) + ": " + what;
      return script;
    };
    words >> phaseWord >> x >> y;
    if (words.fail() || (words >> extra)) return fail("expected 'time phase x y', got '" + line + "'");
    auto phase = phaseNamed(phaseWord);
    if (!phase) return fail("phase must be down, move or up, got '" + phaseWord + "'");
    if (!std::isfinite(time) || time < 0 || !std::isfinite(x) || !std::isfinite(y)) {
      return fail("time and position must be finite and the time not negative");
    }
    if (!script.touches.empty() && time < script.touches.back().time)
      return fail("times must not go backwards");
    if ((*phase == eng::TouchPhase::Began) == fingerDown) {
      return fail(fingerDown ? "'down' while the finger is already down"
                             : "'" + phaseWord + "' without a 'down' before it");
    }
    if (*phase != eng::TouchPhase::Moved) fingerDown = *phase == eng::TouchPhase::Began;
    script.touches.push_back({time, *phase, {float(x), float(y)}});
  }
  return script;
}

InputScript loadInputScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputScript script;
    script.error = path + ": cannot be read";
    return script;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseInputScript(text.str(), path);
}

std::vector<ScriptedTouch> InputPlayer::due(double now) {
  std::vector<ScriptedTouch> out;
  while (next_ < touches_.size() && touches_[next_].time <= now) out.push_back(touches_[next_++]);
  return out;
}

}  // namespace app
