#pragma once
// How the map reaches the level scene: its shared scene, loading the current level, and the tap sound.
namespace eng {
class Scene;
}

namespace map_link {

eng::Scene* levelScene();
// Loads the level numbered Map::getCurrentLevelNumber() into the level scene.
void loadCurrentLevel();
void playTapSound();

}  // namespace map_link
