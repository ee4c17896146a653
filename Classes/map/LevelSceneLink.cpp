#include "map/LevelSceneLink.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "map/Map.h"

// Until the level scene exists, the map opens an empty scene in its place and says so.
namespace map_link {

eng::Scene* levelScene() {
  static eng::RefPtr<eng::Scene> placeholder;
  if (!placeholder) placeholder = eng::Scene::create();
  return placeholder.get();
}

void loadCurrentLevel() {
  eng::logLine("Level scene not built yet: level %d not loaded", Map::getCurrentLevelNumber());
}

void playTapSound() {
  eng::Audio::instance().playEffect("tap2.mp3", false, 1.0f, 0.0f, 0.7f);
}

}  // namespace map_link
