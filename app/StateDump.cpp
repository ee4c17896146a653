/*
 * Joins the level's state lines and the map's into one list, level first, and hands it to the
 * shell to write. Either one is enough; with neither, it logs the path and returns false.
 */
#include "StateDump.h"

#include <vector>

#include "engine/Log.h"
#include "map/Map.h"
#include "shell/DevEntry.h"

namespace app {

bool writeStateDump(const std::string& path) {
  const bool levelBuilt = shell::dev::levelBuilt();
  Map* map = Map::sharedInstance();
  if (!levelBuilt && !map) {
    eng::logLine("State dump: neither the map nor a level was built, %s not written", path.c_str());
    return false;
  }
  std::vector<std::string> lines = shell::dev::levelStateDumpLines();
  if (map) {
    const std::vector<std::string> mapLines = map->stateDumpLines();
    lines.insert(lines.end(), mapLines.begin(), mapLines.end());
  }
  return shell::dev::writeStateDumpLines(path, lines);
}

}  // namespace app
