#include "StateDump.h"

#include <fstream>

#include "engine/Log.h"
#include "map/Map.h"
#include "shell/DevEntry.h"

namespace app {

bool writeStateDump(const std::string& path) {
  bool levelWritten = shell::dev::levelBuilt();
  if (levelWritten && !shell::dev::writeLevelStateDump(path)) return false;
  Map* map = Map::sharedInstance();
  if (!map) {
    if (!levelWritten)
      eng::logLine("State dump: neither the map nor a level was built, %s not written", path.c_str());
    return levelWritten;
  }
  std::ofstream out(path, levelWritten ? std::ios::app : std::ios::trunc);
  for (const std::string& line : map->stateDumpLines()) out << line << '\n';
  out.flush();
  if (!out) {
    eng::logLine("State dump: could not write %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace app
