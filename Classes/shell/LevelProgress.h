#pragma once
// Saving a won level by the raise-only rules: more stars, a better score, and the next level unlocked
// when the won level is the frontier.
namespace shell {

struct SavedWin {
  // How much the best score went up (0 when the old best stands).
  int scoreGain = 0;
  // The frontier moved: the new frontier's index is the new last level.
  bool unlockedNext = false;
  int levelsCount = 1;
};

SavedWin saveWonLevel(int index, int stars, int score);

}  // namespace shell
