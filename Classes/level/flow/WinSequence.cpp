// The win: the row bonus, stars, saved progress, the moves bonus counted into the score.
#include <algorithm>

#include "engine/Log.h"
#include "friends/FacebookController.h"
#include "level/flow/LevelFlow.h"
#include "level/flow/MapLink.h"
#include "shell/GameData.h"
#include "shell/LevelProgress.h"

int LevelFlow::starsForWin() const {
  if (maxStep_ == 0) return 3;
  if (movesLeft_ < 0) return 0;
  if (movesLeft_ <= 3) return 1;
  if (movesLeft_ <= 6) return 2;
  return 3;
}

void LevelFlow::runWinSequence() {
  starsEarned_ = starsForWin();
  const int emptyRows = std::max(0, stage_.emptyRows());
  shownScore_ = score_;
  score_ += kRowBonus * emptyRows;
  // Saved before anything is shown: a player who quits during the bonus keeps the win.
  saveWin(score_ + kMoveBonus * std::max(0, movesLeft_));
  stage_.showWin(emptyRows, movesLeft_);
}

void LevelFlow::saveWin(int finalScore) {
  // One transaction: stars, best score, the unlock and the coins the stars earned are saved whole or not at
  // all. A level opened straight away has no map, so it unlocks nothing and has no roll to refresh.
  level::MapLink& map = level::mapLink();
  const int index = stage_.levelIndex();
  const bool onMap = map.mapBuilt();
  const shell::SavedWin saved =
      shell::saveWonLevel(index, starsEarned_, finalScore, shell::coinsForStars(starsEarned_), onMap);
  GameData::coinsCount = saved.coins;
  if (onMap) map.showStarsOnRoll(index);
  // The total is raised before the unlocked count is handed on, so no stale total goes out with it.
  map.setTotalScore(std::max(0, map.totalScore() + saved.scoreGain));
  if (saved.unlockedNext) {
    map.setCurrentLevel(saved.levelsCount - 1);
    map.setUnlockedLevelsCount(saved.levelsCount);
  }
  if (FacebookController* friends = FacebookController::sharedInstance()) {
    friends->setMyScoreAndLevel(map.totalScore(), map.unlockedLevelsCount(), false, 0);
    friends->sortFBUsers();
  }
  eng::logLine("Level %d won: %d stars, score %d saved", index + 1, starsEarned_, finalScore);
}

void LevelFlow::refreshScore() {
  shownScore_ += kRowBonus;
  stage_.showScore(shownScore_);
}

void LevelFlow::minusMoves() {
  if (!finished_) return;
  --movesLeft_;
  stage_.showMoves();
  if (movesLeft_ == 0) stage_.stopHeroIdle();
  score_ += kMoveBonus;
  stage_.showMoveBonus(score_);
}

void LevelFlow::stopIfNoMoves() {
  if (movesLeft_ != 0 || maxStep_ != 0) return;
  if (stage_.bossLevel()) {
    stage_.stopBossIdle();
  } else {
    stage_.stopHeroIdle();
  }
}
