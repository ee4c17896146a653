// Losing by height.
#include "level/LevelEditor.h"

void LevelEditor::loseByOverflow() {
  lightPlatformGlow();
  flow_.loseByHeight();
  endLevel();
}
