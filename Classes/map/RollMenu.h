#pragma once
// The map's level path: six stacked slices of 1234 units carrying the 69 level marks, dragged with
// inertia; a tap on an unlocked mark asks the map to open its level.
#include <array>
#include <limits>
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"

namespace eng {
class RenderTexture;
class Sprite;
class SpriteBatch;
class Touch;
}  // namespace eng

// How far the roll may be pulled above its rest position; also enters the maximum scroll and centring.
inline constexpr float ADD_SCROLL_BEGIN = 150;

class RollMenu : public eng::Layer {
 public:
  static constexpr int maxSliceCount = 6;
  static constexpr int kLevelCount = 69;
  static constexpr int kLevelsPerSlice = 16;
  static constexpr int kPathWidth = 640;
  static constexpr float kSliceHeight = 1234;
  // Picture number of each slice ("map_part_%d.png") and the path layout its marks follow.
  static const std::array<int, maxSliceCount> mapNames;
  static const std::array<int, maxSliceCount> mapTypes;
  // [layout][position] = (x, y) of a level anchor from the slice base; position 16 is never used.
  static const int typePos[2][17][2];

  // Builds the roll on the first call and adds it to the map layer.
  static RollMenu* sharedInstance();
  // Forgets the roll (a new run in the same process builds it again).
  static void releaseSharedInstance();

  // Priority 5, not swallowing, so the map's buttons and windows come first.
  void enableTouch();
  void disableTouch();
  // Scrolls so that the level sits near the middle; returns its point in window coordinates as it is now.
  eng::Vec2 centreLevel(int level, bool animated);
  // Brings the level's mark and stars up to date with its saved stars (after a won level).
  void refreshStarsPos(int level);
  // Where friends stand beside a level, in path coordinates.
  eng::Vec2 getPointForLevel(int level) const;
  // The tap area of a mark whose anchor is (x, y), in slice coordinates.
  eng::Rect getRectForPoint(float x, float y) const;
  // Keeps the pictures of the slices within two of the bottom visible one, and no others; nothing to do
  // while that slice stays the same.
  void animateSlices();

  // --- geometry of a level (path coordinates: the 640-unit column, y from the roll's foot) ---
  static int sliceOfLevel(int level);
  static int positionOfLevel(int level);
  static eng::Vec2 levelAnchor(int level);
  // The slice under a roll y, which may be outside 0..maxSliceCount-1.
  static int sliceAtHeight(int y);

  // --- readings ---
  float getScrollOffset() const { return scrollOffset_; }
  float getMaximumScroll() const { return maximumScroll_; }
  bool isMoving() const { return moving_; }
  // Slice indices whose pictures are loaded, ascending.
  std::vector<int> loadedSlices() const;
  eng::Sprite* levelMark(int level) const;
  eng::Sprite* levelStar(int level, int i) const;
  eng::SpriteBatch* marksBatch() const { return marks_; }
  eng::Sprite* lastLevelGlow() const { return lastLevelGlow_; }
  eng::Sprite* frontierGlow() const { return frontierGlow_; }
  eng::Sprite* tapGlow() const { return tapGlow_; }
  // The frame a level's mark (or its glow) shows for its saved stars and boss flag.
  static const char* markFrameName(int level, int stars);
  static const char* glowFrameName(int level, int stars);

  bool touchBegan(eng::Touch* touch) override;
  void touchMoved(eng::Touch* touch) override;
  void touchEnded(eng::Touch* touch) override;
  void touchCancelled(eng::Touch* touch) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

 private:
  RollMenu();
  void build();
  void buildLevel(int level, eng::RenderTexture* numbers);
  eng::RenderTexture* addNumberTexture(int slice);
  void placeStars(int level, int stars);
  // Moves the stored offset by up to `step` inside [-maximum, ADD_SCROLL_BEGIN]; returns the step taken.
  float scrollBy(float step);
  void followOffset(float duration, bool eased);
  void throwRoll(eng::Touch* touch);
  void tapAt(eng::Touch* touch);
  eng::Sprite* addGlow(int level);
  void refreshGlows();
  float pathLeft() const;
  // Where a level's mark is reported to the map, in window coordinates.
  eng::Vec2 levelWindowPoint(int level) const;

  eng::SpriteBatch* marks_ = nullptr;
  eng::Node* pictures_ = nullptr;
  std::vector<eng::Sprite*> sliceFrames_;
  std::vector<eng::Sprite*> levelMarks_;
  std::vector<eng::RenderTexture*> numberTextures_;
  // The bottom slice the pictures were last laid out for; no slice at first.
  static constexpr int kNoSlice = std::numeric_limits<int>::min();
  int picturesBottom_ = kNoSlice;
  float maximumScroll_ = 0;
  float scrollOffset_ = 0;
  bool moving_ = false;
  float gestureStartY_ = 0;
  double gestureStartTime_ = 0;
  float previousDeltaY_ = 0;
  float dragDistance_ = 0;
  eng::Sprite* tapGlow_ = nullptr;
  eng::Sprite* lastLevelGlow_ = nullptr;
  eng::Sprite* frontierGlow_ = nullptr;
};
