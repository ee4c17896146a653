#include "map/MapLevelLink.h"

#include "engine/Director.h"
#include "engine/Transition.h"
#include "level/flow/MapLink.h"
#include "map/Map.h"
#include "map/RollMenu.h"

namespace map {
namespace {

constexpr float kMapFade = 1.0f;

// The map's readings answer for a map not built (or released) too.
class MapSide final : public level::MapLink {
 public:
  bool mapBuilt() const override { return Map::sharedInstance() != nullptr; }
  int currentLevelNumber() const override { return Map::getCurrentLevelNumber(); }
  void setCurrentLevel(int index) override { Map::setCurrentLevelNumber(index); }
  int totalScore() const override { return Map::getTotalScore(); }
  void setTotalScore(int score) override { Map::setTotalScore(score); }
  int unlockedLevelsCount() const override { return Map::getUnlockedLevelsCount(); }
  void setUnlockedLevelsCount(int count) override { Map::setUnlockedLevelsCount(count); }
  bool connectionOfferDue() const override { return Map::connectionOfferDue(); }
  void showStarsOnRoll(int levelIndex) override { RollMenu::sharedInstance()->refreshStarsPos(levelIndex); }
  void backToMap() override {
    eng::Director& director = eng::Director::instance();
    director.setDepthTest(true);
    director.replaceScene(eng::TransitionFade::create(kMapFade, Map::scene(), {255, 255, 255}));
    if (Map* mapLayer = Map::sharedInstance()) mapLayer->menuPressed();
  }
};

}  // namespace

void linkLevelsToMap() {
  static MapSide side;
  level::installMapLink(&side);
}

namespace {
// Every program with a map has the link before its first scene, start-up or not (tests open levels
// straight away and go back to a map that is built then).
const bool kLinkedAtStart = (linkLevelsToMap(), true);
}  // namespace

}  // namespace map
