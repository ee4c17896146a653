/*
 * Turns a won level into its reward and its changes to the saved progress, all made inside one
 * saveTogether call.
 */
#include "shell/LevelProgress.h"

#include <algorithm>

#include "shell/ObjCCalls.h"

namespace shell {

int coinsForStars(int stars) {
  int coins = 0;
  // The clamp keeps the index inside the table: 2 stars give 5 + 5 = 10, and -1 gives 0.
  for (int i = 0; i < std::clamp(stars, 0, int(kCoinsPerStar.size())); ++i) coins += kCoinsPerStar[size_t(i)];
  return coins;
}

SavedWin saveWonLevel(int index, int stars, int score, int coins, bool mayUnlock) {
  SavedWin result;
  ObjCCalls::saveTogether([&] {
    // Must be read before setStarsForLevel, after which the level counts as completed.
    const bool neverCompleted = ObjCCalls::getLevelStars(index) < 0;
    const int oldBest = ObjCCalls::getLevelScore(index);
    ObjCCalls::setStarsForLevel(stars, index);
    if (neverCompleted || score > oldBest) {
      ObjCCalls::setScoreForLevel(score, index);
      result.scoreGain = ObjCCalls::getLevelScore(index) - oldBest;
    }
    const int count = ObjCCalls::getLevelsCount();
    result.levelsCount = count;
    // With 5 levels unlocked, winning index 4 makes the count 6 and the last level 5.
    if (mayUnlock && index + 1 == count && count < ObjCCalls::kLevelCount) {
      ObjCCalls::setLevelsCount(count + 1);
      ObjCCalls::setLastLevel(count);
      result.unlockedNext = true;
      result.levelsCount = count + 1;
    }
    result.coins = coins != 0 ? ObjCCalls::addToCoinsCount(coins) : ObjCCalls::getCoinsCount();
  });
  return result;
}

}  // namespace shell
