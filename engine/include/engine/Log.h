#pragma once
// The formatted debug log. Lines go to stderr unless a sink is installed (tests read them).
#include <functional>
#include <string>
#include <vector>

namespace eng {

void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Test helper: collects lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace eng
