// Losing by height.
#include "level/LevelEditor.h"

void LevelEditor::loseByOverflow() {
  lightPlatformGlow();
  overflowed = true;
  levelLost = true;
  levelFinished = true;
  endLevel();
}
