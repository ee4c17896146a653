// Losing by height, and stopping play once the level has ended.
#include "engine/Log.h"
#include "level/LevelEditor.h"

void LevelEditor::loseByOverflow() {
  lightPlatformGlow();
  overflowed = true;
  levelLost = true;
  levelFinished = true;
  stopPlayAtLevelEnd();
}

void LevelEditor::stopPlayAtLevelEnd() {
  if ((!levelFinished && !levelLost) || playStopped) return;
  playStopped = true;
  eng::logLine(
      "Level %d ends: %s", levelIndex + 1,
      levelLost ? (overflowed ? "lost, the bricks reached the line" : "lost, no moves left") : "finished");
}
