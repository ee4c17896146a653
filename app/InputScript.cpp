/*
 * Turns script text into a time-ordered list of touches and deals them out as play time advances.
 * Loading counts the file's lines to size the list, then parses it as a stream, the same way as
 * text in memory. The first bad line ends parsing with an error and an empty list, so a script is
 * accepted whole or not at all. The player's index into the list only moves forward.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "QuotedText.h"

namespace app {
namespace {

std::optional<eng::TouchPhase> phaseNamed(const std::string& word) {
  if (word == "down") return eng::TouchPhase::Began;
  if (word == "move") return eng::TouchPhase::Moved;
  if (word == "up") return eng::TouchPhase::Ended;
  return std::nullopt;
}

// The limits themselves pass: x = -100000 is accepted, 100000.5 is not.
bool sane(double time, double x, double y) {
  return std::isfinite(time) && std::isfinite(x) && std::isfinite(y) && time >= 0 &&
         time <= kMaxScriptSeconds && std::fabs(x) <= kMaxScriptCoordinate &&
         std::fabs(y) <= kMaxScriptCoordinate;
}

// The lines of a file, counted through a small buffer; 0 when it cannot be read twice (a pipe).
size_t linesIn(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 16];
  size_t lines = 0;
  // The last read comes up short and fails but still leaves bytes to count; the loop ends when a
  // read brings none.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    lines += size_t(std::count(buffer, buffer + in.gcount(), '\n'));
  return lines;
}

}  // namespace

InputScript parseInputScript(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  return parseInputScript(lines, name);
}

InputScript parseInputScript(std::istream& lines, const std::string& name, size_t lineCount) {
  InputScript script;
  script.touches.reserve(lineCount);
  std::string line;
  bool fingerDown = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string phaseWord, extra;
    double time = 0, x = 0, y = 0;
    // A line left blank once its comment is cut is skipped. Any other line without a leading
    // number leaves the stream failed, so the format check below reports it.
    if (!(words >> time)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    }
    auto fail = [&](const std::string& what) {
      script.touches.clear();
      script.error = name + ":" + std::to_string(number) + ": " + what;
      return script;
    };
    words >> phaseWord >> x >> y;
    if (words.fail() || (words >> extra)) return fail("expected 'time phase x y', got " + quotedText(line));
    auto phase = phaseNamed(phaseWord);
    if (!phase) return fail("phase must be down, move or up, got " + quotedText(phaseWord));
    if (!sane(time, x, y)) {
      char limits[96];
      std::snprintf(limits, sizeof limits, "time must be 0..%g s and x, y within +-%g pixels",
                    kMaxScriptSeconds, kMaxScriptCoordinate);
      return fail(limits);
    }
    if (!script.touches.empty() && time < script.touches.back().time)
      return fail("times must not go backwards");
    // Equal sides mean a wrong order: 'down' with the finger down (true == true), 'move' or 'up'
    // with it up (false == false).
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
  InputScript script;
  std::error_code ec;
  // A folder opens as a stream that reads nothing: it would pass as an empty script.
  if (std::filesystem::is_directory(path, ec)) {
    script.error = path + ": is a folder, not a script file";
    return script;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    script.error = path + ": cannot be read";
    return script;
  }
  // Line by line: a script of 100 MB is never held whole, only the touches it holds, made room for at once.
  script = parseInputScript(in, path, linesIn(path));
  // A read error ends the line loop just as the end of the file does, so the touches read so far
  // are dropped.
  if (in.bad()) {
    script.touches.clear();
    script.error = path + ": cannot be read";
  }
  return script;
}

std::vector<ScriptedTouch> InputPlayer::due(double now) {
  // With times 0, 0.5, 0.5 and 2, due(0.5) returns three touches and leaves the index at 3; a
  // second due(0.5) returns none.
  std::vector<ScriptedTouch> out;
  while (next_ < touches_.size() && touches_[next_].time <= now) out.push_back(touches_[next_++]);
  return out;
}

}  // namespace app
