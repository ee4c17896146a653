#pragma once
// The map scene's layer: the hub between levels. It keeps the progression in memory (unlocked count,
// current level, total score), opens levels, and owns the shared window fly-in and fly-out.
#include "engine/Layer.h"
#include "engine/Ref.h"

namespace eng {
class Scene;
}

class Map : public eng::Layer {
 public:
  // The shared map scene, built on the first request.
  static eng::Scene* scene();
  // The layer; null before the scene has been requested.
  static Map* sharedInstance();

  static int getUnlockedLevelsCount();
  // Stores the count in memory and in the saved progress; tells the social network when logged in.
  static void setUnlockedLevelsCount(int count);
  // Current level index + 1 (the number in level file names).
  static int getCurrentLevelNumber();
  // Takes the 0-based index despite the name; also saved as the last level.
  static void setCurrentLevelNumber(int index);
  static int getTotalScore();
  static void setTotalScore(int score);

  // Opens the level with that index when it is unlocked and no level is loading.
  void openLevel(int level, float x, float y, bool withSound);
  // The level scene hands the player back to the map.
  void menuPressed();
  // True only while the map scene is running and no level is loading.
  static bool mapIsVisible();
  void checkInternetConnection();

  // Window fly-in and fly-out (null does nothing), usable before the map is built.
  static void openWindow(eng::Node* window);
  static void closeWindow(eng::Node* window);
  // Plays an effect with the map's pitch rules; null resets the rising-pitch counter.
  static void playEffectAfterDelay(const char* name);

  // Music volume on the map (the map starts no track of its own): each step repeats after 0.01 s on
  // `carrier`. Entering the map sets the volume to 0 and fades it in while music is switched on.
  static void startMapMusic(eng::Node* carrier);
  static void fadeInMusic(eng::Node* carrier);
  // Lowers the volume to 0, then stops the music (its data stays loaded).
  static void fadeOutMusic(eng::Node* carrier);

  void onEnter() override;
  void onExit() override;

 private:
  Map();
  void build();
  void startLevelTransition();

  int unlockedCount_ = 1;
  int currentLevel_ = 0;
  int totalScore_ = 0;
  bool loading_ = false;
  eng::Node* transitionCarrier_ = nullptr;
};
