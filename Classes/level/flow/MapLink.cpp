#include "level/flow/MapLink.h"

#include "engine/Log.h"

namespace level {
namespace {

// Answers as the map's own readings do while no map is built: level 1, no score, nothing unlocked.
class NoMap final : public MapLink {
 public:
  bool mapBuilt() const override { return false; }
  int currentLevelNumber() const override { return 1; }
  void setCurrentLevel(int) override {}
  int totalScore() const override { return 0; }
  void setTotalScore(int) override {}
  int unlockedLevelsCount() const override { return 0; }
  void setUnlockedLevelsCount(int) override {}
  bool connectionOfferDue() const override { return false; }
  void showStarsOnRoll(int) override {}
  void backToMap() override { eng::logLine("No map to go back to"); }
};

MapLink& noMap() {
  static NoMap standIn;
  return standIn;
}

MapLink*& installed() {
  static MapLink* link = &noMap();
  return link;
}

}  // namespace

void installMapLink(MapLink* link) {
  installed() = link ? link : &noMap();
}

MapLink& mapLink() {
  return *installed();
}

}  // namespace level
