/*
 * Looks the level index up in a fixed list, so a negative or too large one is simply not found.
 */
#include "board/BossLevels.h"

#include <algorithm>
#include <array>

namespace board {

namespace {
constexpr std::array<int, 8> kBossLevels = {9, 16, 23, 30, 38, 48, 58, 68};
}  // namespace

bool isBossLevel(int levelIndex) {
  return std::find(kBossLevels.begin(), kBossLevels.end(), levelIndex) != kBossLevels.end();
}

}  // namespace board
