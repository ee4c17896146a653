#pragma once
// The saved progress a recording starts from: read out of the store when recording, written into the
// replay's own store, so a replay starts where the recorded game started.
#include <string>
#include <utility>
#include <vector>

#include "Recording.h"

namespace app {

using ProgressValues = std::vector<std::pair<std::string, std::string>>;

// Every saved-progress key the store holds, with its stored text.
ProgressValues progressSnapshot();
void restoreProgress(const ProgressValues& values);

// The header of a recording that starts now: this build, the saved progress as the store holds it, and the
// run's seed, level, frame size and frame step.
RecordingHeader headerStartingNow(uint64_t seed, std::optional<int> level, int width, int height,
                                  double fixedDt);

}  // namespace app
