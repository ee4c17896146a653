// Leaving a level from its window: the level a reload loads becomes the map's current one, or back to
// the map.
#include "engine/Director.h"
#include "engine/Transition.h"
#include "level/LevelEditor.h"
#include "map/Map.h"

namespace {
constexpr float kMapFade = 1.0f;
}  // namespace

void LevelEditor::makeCurrentLevel(int index) {
  Map::setCurrentLevelNumber(index);
}

void LevelEditor::goToMainMenu() {
  eng::Director& director = eng::Director::instance();
  director.setDepthTest(true);
  director.replaceScene(eng::TransitionFade::create(kMapFade, Map::scene(), {255, 255, 255}));
  // Looked up after Map::scene() has been called above; a null map is skipped.
  if (Map* map = Map::sharedInstance()) map->menuPressed();
}
