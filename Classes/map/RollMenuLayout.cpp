// Where every level sits on the roll, and the scroll that brings one into view.
#include <cstdlib>

#include "board/BossLevels.h"
#include "engine/Actions.h"
#include "map/RollMenu.h"
#include "shell/General.h"

const std::array<int, RollMenu::maxSliceCount> RollMenu::mapNames = {1, 2, 1, 2, 1, 2};
const std::array<int, RollMenu::maxSliceCount> RollMenu::mapTypes = {0, 1, 0, 1, 0, 1};

const int RollMenu::typePos[2][17][2] = {
    {{341, 54},
     {282, 172},
     {104, 172},
     {104, 348},
     {282, 348},
     {341, 467},
     {223, 525},
     {105, 586},
     {222, 702},
     {341, 702},
     {458, 762},
     {400, 879},
     {282, 938},
     {164, 938},
     {104, 1054},
     {222, 1113},
     {0, 0}},
    {{282, 53},
     {458, 113},
     {341, 234},
     {458, 289},
     {400, 411},
     {222, 406},
     {282, 524},
     {458, 641},
     {341, 701},
     {164, 641},
     {104, 759},
     {164, 877},
     {222, 991},
     {341, 949},
     {458, 1054},
     {341, 1113},
     {222, 1173}},
};

namespace {

constexpr float kCentreSeconds = 0.5f;
// The level's point sits this far right of and above its anchor.
constexpr float kPointDx = 30;
constexpr float kPointDy = 20;

}  // namespace

int RollMenu::sliceOfLevel(int level) {
  return level < kLevelsPerSlice ? 0 : (level - kLevelsPerSlice) / kLevelsPerSlice + 1;
}

int RollMenu::positionOfLevel(int level) {
  return level < kLevelsPerSlice ? level : (level - kLevelsPerSlice) % kLevelsPerSlice;
}

eng::Vec2 RollMenu::levelAnchor(int level) {
  int slice = sliceOfLevel(level);
  const int* p = typePos[mapTypes[slice]][positionOfLevel(level)];
  return {float(p[0]), kSliceHeight * float(slice) + float(p[1])};
}

int RollMenu::sliceAtHeight(int y) {
  // In whole units, so the division rounds toward zero.
  constexpr int height = int(kSliceHeight);
  return std::abs(y) < height ? 0 : (y - height) / height + 1;
}

const char* RollMenu::markFrameName(int level, int stars) {
  bool boss = board::isBossLevel(level);
  if (stars < 0) return boss ? "map_red_ice_block.png" : "map_red_block.png";
  return boss ? "map_green_ice_block.png" : "map_green_block.png";
}

const char* RollMenu::glowFrameName(int level, int stars) {
  bool boss = board::isBossLevel(level);
  if (stars < 0) return boss ? "map_red_ice_block_glow.png" : "map_red_block_glow.png";
  return boss ? "map_green_ice_block_glow.png" : "map_green_block_glow.png";
}

float RollMenu::pathLeft() const {
  return (General::windowSize.width - kPathWidth) * 0.5f;
}

eng::Vec2 RollMenu::getPointForLevel(int level) const {
  eng::Vec2 a = levelAnchor(level);
  return {a.x - 10, a.y - 45};
}

eng::Rect RollMenu::getRectForPoint(float x, float y) const {
  return {x - 10, y - 70, 100, 100};
}

eng::Vec2 RollMenu::levelWindowPoint(int level) const {
  eng::Vec2 a = levelAnchor(level);
  return convertToWorldSpace({a.x + kPointDx + pathLeft(), a.y + kPointDy});
}

eng::Vec2 RollMenu::centreLevel(int level, bool animated) {
  eng::Vec2 a = levelAnchor(level);
  float levelY = a.y + kPointDy;
  float target = ADD_SCROLL_BEGIN / 2 - levelY + General::windowSize.height * 0.5f;
  // Clamped both ways, so a level near either end never leaves the roll outside its range.
  if (target > ADD_SCROLL_BEGIN) target = ADD_SCROLL_BEGIN;
  if (target < -maximumScroll_) target = -maximumScroll_;
  if (animated) {
    runAction(eng::MoveTo::create(kCentreSeconds, {getPosition().x, target}));
  } else {
    setPosition(getPosition().x, target);
  }
  // An animated move has not begun yet, so its point is the one before the move.
  return levelWindowPoint(level);
}
