/*
 * Formats log lines of any length and hands them to a replaceable sink, or to stderr when none is
 * set. LogCapture swaps in its own sink to collect lines and puts the previous one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void logLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // Measuring consumes a va_list, so it works on a copy and args stays fresh for the real
  // formatting.
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string line;
  if (needed > 0) {
    // One extra byte for vsnprintf's terminator, trimmed again below.
    line.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(needed));
  }
  va_end(args);
  if (const LogSink& sink = currentSink()) {
    sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  setLogSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& fragment) const {
  for (const std::string& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace eng
