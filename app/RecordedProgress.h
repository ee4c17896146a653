#pragma once
// The saved progress a recording starts from: read out of the store when recording, written into the
// replay's own store, so a replay starts where the recorded game started.
#include <string>
#include <utility>
#include <vector>

namespace app {

using ProgressValues = std::vector<std::pair<std::string, std::string>>;

// Every saved-progress key the store holds, with its stored text.
ProgressValues progressSnapshot();
void restoreProgress(const ProgressValues& values);

}  // namespace app
