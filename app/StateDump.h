#pragma once
// --dump-state: the level's board and counters when a level was opened, then the map's state.
#include <string>

namespace app {

// False (with a log line) when nothing could be written.
bool writeStateDump(const std::string& path);

}  // namespace app
