#include "LevelOutcome.h"

#include "level/LevelEditor.h"

namespace levelcheck {

Outcome levelOutcome(const LevelEditor& l, bool settled) {
  if (l.levelLost) return Outcome::Lost;
  const bool scoreMet = l.maxScore <= 0 || l.score >= l.maxScore;
  const bool collectMet = l.goalsLeft() == 0;
  const bool bossMet = !l.isBossLevel || l.bossHealth <= 0;
  const bool hasGoal = l.maxScore > 0 || l.collectCount > 0 || l.isBossLevel;
  if (hasGoal && scoreMet && collectMet && bossMet) return Outcome::Won;
  if (l.maxStep > 0 && l.movesLeft <= 0 && settled) return Outcome::Lost;
  return Outcome::Open;
}

std::string lossCause(const LevelEditor& l) {
  return l.levelLost && l.overflowed ? "overflow" : "no moves";
}

int starsForWin(const LevelEditor& l) {
  if (l.maxStep == 0) return 3;
  if (l.movesLeft <= 3) return 1;
  return l.movesLeft <= 6 ? 2 : 3;
}

}  // namespace levelcheck
