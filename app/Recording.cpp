#include "Recording.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kFirstLine = "# quorvex recording";

std::string exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The rest of a "# word rest" line when its word is `word`.
std::optional<std::string> headerValue(const std::string& line, const std::string& word) {
  const std::string prefix = "# " + word + " ";
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  std::string rest = line.substr(prefix.size());
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
  return rest;
}

template <class T>
bool readWhole(const std::string& text, T& out) {
  std::istringstream in(text);
  std::string extra;
  return bool(in >> out) && !(in >> extra);
}

std::string readHeaderLine(const std::string& line, RecordingHeader& h) {
  if (auto v = headerValue(line, "build")) {
    h.build = *v;
  } else if (auto v = headerValue(line, "seed")) {
    if (!readWhole(*v, h.seed)) return "the seed '" + *v + "' is not a number";
  } else if (auto v = headerValue(line, "level")) {
    int level = 0;
    if (!readWhole(*v, level) || level < 1 || level > 69) return "the level '" + *v + "' is not 1..69";
    h.level = level;
  } else if (auto v = headerValue(line, "size")) {
    char x = 0;
    std::istringstream in(*v);
    if (!(in >> h.width >> x >> h.height) || x != 'x' || h.width < 16 || h.height < 16 || h.width > 8192 ||
        h.height > 8192)
      return "the size '" + *v + "' is not WxH";
  } else if (auto v = headerValue(line, "fixed-dt")) {
    if (!readWhole(*v, h.fixedDt) || !std::isfinite(h.fixedDt) || h.fixedDt <= 0 || h.fixedDt > 1)
      return "the frame step '" + *v + "' is not a positive number of seconds";
  } else if (auto v = headerValue(line, "progress")) {
    size_t space = v->find(' ');
    if (space == std::string::npos || space == 0) return "the progress line '" + *v + "' is not 'key value'";
    h.progress.emplace_back(v->substr(0, space), v->substr(space + 1));
  } else if (auto v = headerValue(line, "end")) {
    double end = 0;
    if (!readWhole(*v, end) || !std::isfinite(end) || end < 0)
      return "the end time '" + *v + "' is not valid";
    h.endTime = end;
  }
  return "";
}

}  // namespace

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
  auto fail = [&](const std::string& what) {
    rec.error = name + ": " + what;
    return rec;
  };
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line.rfind(kFirstLine, 0) != 0)
    return fail("not a recording (it must start with '" + std::string(kFirstLine) + "')");
  while (std::getline(lines, line)) {
    std::string error = readHeaderLine(line, rec.header);
    if (!error.empty()) return fail(error);
  }
  if (rec.header.build.empty()) return fail("the recording names no build");
  if (rec.header.build != currentBuild) {
    return fail("recorded by '" + rec.header.build + "', but this is '" + currentBuild +
                "'; another build may play the same touches differently, so it is not replayed");
  }
  if (rec.header.width == 0 || rec.header.fixedDt == 0)
    return fail("the recording has no size or frame step");
  rec.input = parseInputScript(text, name);
  if (!rec.input.error.empty()) rec.error = rec.input.error;
  return rec;
}

Recording loadRecording(const std::string& path, const std::string& currentBuild) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Recording rec;
    rec.error = path + ": cannot be read";
    return rec;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseRecording(text.str(), path, currentBuild);
}

void applyRecording(const RecordingHeader& header, Options& options) {
  options.seed = header.seed;
  options.level = header.level;
  options.width = header.width;
  options.height = header.height;
  options.fixedDt = header.fixedDt;
  if (header.endTime && !options.frames && !options.seconds) options.seconds = *header.endTime;
}

}  // namespace app
