#include "shell/LevelProgress.h"

#include "shell/ObjCCalls.h"

namespace shell {

SavedWin saveWonLevel(int index, int stars, int score) {
  SavedWin result;
  const bool neverCompleted = ObjCCalls::getLevelStars(index) < 0;
  const int oldBest = ObjCCalls::getLevelScore(index);
  ObjCCalls::setStarsForLevel(stars, index);
  if (neverCompleted || score > oldBest) {
    ObjCCalls::setScoreForLevel(score, index);
    result.scoreGain = ObjCCalls::getLevelScore(index) - oldBest;
  }

  const int count = ObjCCalls::getLevelsCount();
  result.levelsCount = count;
  if (index + 1 == count && count < ObjCCalls::kLevelCount) {
    // The count first: a crash between the two writes must not leave the last level beyond the count.
    ObjCCalls::setLevelsCount(count + 1);
    ObjCCalls::setLastLevel(count);
    result.unlockedNext = true;
    result.levelsCount = count + 1;
  }
  return result;
}

}  // namespace shell
