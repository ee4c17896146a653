#pragma once
// A recording made by this build, for the tests that replay one through the real program.
#include <string>
#include <utility>
#include <vector>

#include "BuildVersion.h"
#include "Recording.h"

namespace apptest {

// The header of a recording by this build that opens level 1 from `progress`; touches and an end line
// follow it.
inline std::string level1RecordingHeader(const std::vector<std::pair<std::string, std::string>>& progress) {
  app::RecordingHeader h;
  h.build = app::buildVersion();
  h.seed = 5;
  h.level = 1;
  h.width = 640;
  h.height = 1136;
  h.fixedDt = 1.0 / 60;
  h.progress = progress;
  return app::recordingHeaderText(h);
}

}  // namespace apptest
