// Leaving a level from its window for the map.
#include "level/LevelEditor.h"
#include "level/flow/MapLink.h"

void LevelEditor::goToMainMenu() {
  level::mapLink().backToMap();
}
