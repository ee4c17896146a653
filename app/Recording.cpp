/*
 * Writes the header lines of a recording, reads a recording back and carries its header into the
 * run's options. Parsing goes over the text twice: first each line after the opening one is tried
 * as a header line, then the whole text goes to parseInputScript for the touches. The checks on
 * build, required lines and run length sit between the two, so a refused header costs no touch
 * parsing. Errors travel as strings, empty meaning good, and end up in Recording::error; the
 * header may be half filled when that is set.
 */
#include "Recording.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "NumberText.h"
#include "QuotedText.h"
#include "engine/OutsideFile.h"
#include "shell/ObjCCalls.h"

namespace app {
namespace {

constexpr const char* kFirstLine = "# quorvex recording";

// Seventeen significant digits bring a double back bit for bit, so the replay steps by the
// recorded time; plain %g would turn 0.016666666666666666 into 0.0166667.
std::string exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// std::getline removes only the newline, so a file with CRLF line ends would otherwise leave a
// carriage return on each value.
std::string trimmedEnd(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The rest of a "# word rest" line when its word is `word`.
std::optional<std::string> headerValue(const std::string& line, const std::string& word) {
  // The space after the word is part of the match, so "# seeds 7" is not taken for a seed line.
  const std::string prefix = "# " + word + " ";
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  return trimmedEnd(line.substr(prefix.size()));
}

// Where the lines that may appear once were read (0 while not yet).
struct SeenLines {
  // Header lines are numbered from 2, which leaves 0 free to mean "not read".
  int build = 0, seed = 0, level = 0, size = 0, fixedDt = 0, end = 0;
};

// Returns an empty string for a line it does not know, so touches and other comments pass through
// and header lines may stand anywhere among them.
std::string readHeaderLine(const std::string& line, int number, RecordingHeader& h, SeenLines& seen) {
  auto once = [&](int& at, const char* what) {
    if (at != 0)
      return "a second " + std::string(what) + " line (the first is line " + std::to_string(at) + ")";
    at = number;
    return std::string();
  };
  std::string error;
  if (auto v = headerValue(line, "build")) {
    if ((error = once(seen.build, "build")).empty()) h.build = *v;
  } else if (auto v = headerValue(line, "seed")) {
    // once() runs first: a repeated line keeps its own error, and its value is not parsed over the
    // first one.
    if ((error = once(seen.seed, "seed")).empty() && !parseNumber(*v, h.seed))
      error = "the seed must be an unsigned 64-bit number, got " + quotedText(*v);
  } else if (auto v = headerValue(line, "level")) {
    int level = 0;
    if ((error = once(seen.level, "level")).empty() &&
        (!parseNumber(*v, level) || level < 1 || level > ObjCCalls::kLevelCount))
      error = "the level must be 1..69, got " + quotedText(*v);
    h.level = level;
  } else if (auto v = headerValue(line, "size")) {
    if ((error = once(seen.size, "size")).empty() && !parseFrameSize(*v, h.width, h.height))
      error = "the size must be WxH with each side 16..8192, got " + quotedText(*v);
  } else if (auto v = headerValue(line, "fixed-dt")) {
    // NaN fails both range comparisons, so isfinite has to catch it. The step must be above zero
    // because parseRecording divides by it.
    if ((error = once(seen.fixedDt, "fixed-dt")).empty() &&
        (!parseNumber(*v, h.fixedDt) || !std::isfinite(h.fixedDt) || h.fixedDt <= 0 ||
         h.fixedDt > kMaxFrameStep)) {
      char range[80];
      std::snprintf(range, sizeof range, "the frame step must be a positive number of seconds up to %g, got ",
                    kMaxFrameStep);
      error = range + quotedText(*v);
    }
  } else if (auto v = headerValue(line, "progress")) {
    // Splits at the first space only, so "coinsCount 50" gives the key "coinsCount" and the value
    // "50", and later spaces stay in the value. A space at position 0 would mean an empty key.
    const size_t space = v->find(' ');
    if (space == std::string::npos || space == 0)
      error = "a progress line must be 'key value', got " + quotedText(*v);
    else
      h.progress.emplace_back(v->substr(0, space), v->substr(space + 1));
  } else if (auto v = headerValue(line, "end")) {
    double end = 0;
    if ((error = once(seen.end, "end")).empty() &&
        (!parseNumber(*v, end) || !std::isfinite(end) || end < 0 || end > kMaxRunSeconds)) {
      char range[64];
      std::snprintf(range, sizeof range, "the end time must be 0..%g seconds, got ", kMaxRunSeconds);
      error = range + quotedText(*v);
    }
    h.endTime = end;
  }
  return error;
}

}  // namespace

// Writes no end line, even when endTime is set. The level line is left out when there is no level,
// which reads back as an empty optional.
std::string recordingHeaderText(const RecordingHeader& h) {
  std::ostringstream out;
  out << kFirstLine << "\n# build " << h.build << "\n# seed " << h.seed << "\n";
  if (h.level) out << "# level " << *h.level << "\n";
  out << "# size " << h.width << "x" << h.height << "\n# fixed-dt " << exact(h.fixedDt) << "\n";
  for (const auto& [key, value] : h.progress) out << "# progress " << key << " " << value << "\n";
  return out.str();
}

Recording parseRecording(const std::string& text, const std::string& name, const std::string& currentBuild) {
  Recording rec;
  // Number 0 stands for the recording as a whole: "name:12: what" for a line, "name: what" without
  // one.
  auto fail = [&](int number, const std::string& what) {
    rec.error = name + ":" + (number > 0 ? std::to_string(number) + ":" : "") + " " + what;
    return rec;
  };
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || trimmedEnd(line) != kFirstLine)
    return fail(1, "not a recording (it must start with '" + std::string(kFirstLine) + "')");
  SeenLines seen;
  for (int number = 2; std::getline(lines, line); ++number) {
    const std::string error = readHeaderLine(line, number, rec.header, seen);
    if (!error.empty()) return fail(number, error);
  }
  const RecordingHeader& h = rec.header;
  // With no build line seen.build is still 0 and the message names no line; with an empty build
  // value it points at that line.
  if (h.build.empty()) return fail(seen.build, "the recording names no build");
  if (h.build != currentBuild) {
    return fail(seen.build,
                "recorded by " + quotedText(h.build) + ", but this is " + quotedText(currentBuild) +
                    "; another build may play the same touches differently, so it is not replayed");
  }
  if (!seen.seed) return fail(0, "the recording has no seed line");
  if (!seen.size) return fail(0, "the recording has no size line");
  if (!seen.fixedDt) return fail(0, "the recording has no fixed-dt line");
  // For example, an end of 12.75 at a step of 1/60 is about 765 frames, while 86400 at 0.0001 is
  // 864 million, ten times the limit. The fixed-dt check above guarantees a divisor greater than
  // zero.
  if (h.endTime && *h.endTime / h.fixedDt > kMaxRunFrames) {
    char frames[96];
    std::snprintf(frames, sizeof frames, "the end time at this frame step takes more than %g frames to reach",
                  kMaxRunFrames);
    return fail(seen.end, frames);
  }
  rec.input = parseInputScript(text, name);
  if (!rec.input.error.empty()) {
    rec.error = rec.input.error;
    return rec;
  }
  if (!h.endTime) {
    // What a killed or crashed recording leaves: it is played to its last touch, and says so.
    const double last = rec.input.touches.empty() ? 0 : rec.input.touches.back().time;
    // The frame limit is tested again because the earlier test is skipped when there is no end
    // line.
    if (last / h.fixedDt > kMaxRunFrames)
      return fail(0, "the last touch at this frame step is too many frames away");
    // Filling in the end time lets applyRecording limit the run as it does for a complete
    // recording; without touches it is 0.
    rec.header.endTime = last;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", last);
    rec.warning = name + ": no '# end' line (the recording was cut short); replayed to its last touch, " +
                  seconds + " s";
  }
  return rec;
}

Recording loadRecording(const std::string& path, const std::string& currentBuild) {
  // A day of play with a touch every frame is far below this.
  constexpr size_t kMaxRecordingBytes = size_t(1) << 30;
  const eng::OutsideFileRead read = eng::readOutsideFile(path, kMaxRecordingBytes);
  if (!read.bytes) {
    Recording rec;
    rec.error = path + ": " + read.error;
    return rec;
  }
  return parseRecording(*read.bytes, path, currentBuild);
}

// The level is copied even when empty, so a recording started without one clears a level already
// in the options.
void applyRecording(const RecordingHeader& header, Options& options) {
  options.seed = header.seed;
  options.level = header.level;
  options.width = header.width;
  options.height = header.height;
  options.fixedDt = header.fixedDt;
  if (header.endTime && !options.frames && !options.seconds) options.seconds = *header.endTime;
}

}  // namespace app
