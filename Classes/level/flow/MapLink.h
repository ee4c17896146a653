#pragma once
// What the level asks of the map it was opened from: the run's progress the map keeps in memory (the
// current level, the total score, the unlocked count), whether its one-time offer to connect is due, a won
// level's stars on its roll, and the way back to it. The map sits above the level, so it installs its side
// here (at start-up and whenever it is built); until then a stand-in answers as a run without a map.
namespace level {

class MapLink {
 public:
  virtual ~MapLink() = default;
  // False for a level opened straight away, with no map behind it.
  virtual bool mapBuilt() const = 0;
  // The current level's index + 1 (the number in level file names).
  virtual int currentLevelNumber() const = 0;
  // Takes the 0-based index.
  virtual void setCurrentLevel(int index) = 0;
  virtual int totalScore() const = 0;
  virtual void setTotalScore(int score) = 0;
  virtual int unlockedLevelsCount() const = 0;
  virtual void setUnlockedLevelsCount(int count) = 0;
  virtual bool connectionOfferDue() const = 0;
  // The roll shows the stars the level with that index holds now.
  virtual void showStarsOnRoll(int levelIndex) = 0;
  // The map scene fades in (built on the first call) and its roll turns to the current level.
  virtual void backToMap() = 0;
};

// The link stays the caller's; null puts back the stand-in.
void installMapLink(MapLink* link);
MapLink& mapLink();

}  // namespace level
