/*
 * Forwards pause to a running level and otherwise answers false.
 */
#include "LevelKeys.h"

#include "shell/DevEntry.h"

namespace app {

bool levelPause() {
  if (!shell::dev::levelRuns()) return false;
  shell::dev::pressLevelPause();
  return true;
}

}  // namespace app
