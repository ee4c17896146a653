// The lessons' entry points that the board calls.
#include "level/LevelEditor.h"

void LevelEditor::runLesson3(float, brickStruct*) {
  // Filled in by the lessons; the freeze move already calls it at the first freeze of the freeze level.
}
