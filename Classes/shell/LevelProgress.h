#pragma once
// Saving a won level by the raise-only rules: more stars, a better score, the next level unlocked when the
// won level is the frontier, and the coins the stars earned, all in one transaction: a kill in the middle
// leaves the win saved whole or not at all.
#include <array>

namespace shell {

// The coins each star of a win brings, first star first.
inline constexpr std::array<int, 3> kCoinsPerStar = {5, 5, 10};
int coinsForStars(int stars);

struct SavedWin {
  // How much the best score went up (0 when the old best stands).
  int scoreGain = 0;
  // The frontier moved: the new frontier's index is the new last level.
  bool unlockedNext = false;
  int levelsCount = 1;
  // The saved balance once the win's coins are in.
  int coins = 0;
};

// `mayUnlock` false: a level played without the map unlocks nothing.
SavedWin saveWonLevel(int index, int stars, int score, int coins = 0, bool mayUnlock = true);

}  // namespace shell
