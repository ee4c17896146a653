// The goal counters while the board plays: points, collect goals, the boss's health, the moves; and the
// coins a level pays or takes, stored at once.
#include <algorithm>

#include "board/LevelFile.h"
#include "level/flow/LevelFlow.h"
#include "level/window/LevelWindowTags.h"
#include "shell/GameData.h"

LevelFlow::LevelFlow(FlowStage& stage) : stage_(stage) {}

void LevelFlow::resetForOpening() {
  overflowed_ = false;
  playStopped_ = true;
  finished_ = false;
  lost_ = false;
  fireballsInFlight_ = 0;
}

void LevelFlow::readTargets(const LevelFile& file) {
  score_ = 0;
  maxScore_ = file.maxScore;
  maxStep_ = movesLeft_ = file.maxStep;
  movesPlayed_ = 0;
  bossMaxHealth_ = bossHealth_ = file.maxBossHealth;
  collectCount_ = file.maxColors;
}

void LevelFlow::setGoals(const std::vector<CertainColor>& goals) {
  curCertainColors_.fill(-1);
  collectCount_ = static_cast<int>(std::min(goals.size(), levelCertainColors_.size()));
  for (int j = 0; j < collectCount_; ++j) {
    const CertainColor goal = goals[static_cast<size_t>(j)];
    levelCertainColors_[static_cast<size_t>(j)] = goal;
    curCertainColors_[static_cast<size_t>(goal.color)] = goal.count;
  }
}

void LevelFlow::setBossColor(int index, int color) {
  bossColors_[static_cast<size_t>(index)] = color;
}

void LevelFlow::addBoardScore(int points) {
  score_ += points;
  if (maxScore_ <= 0) return;
  stage_.showScore(score_);
  // The level ends when the board has settled; a cascade still running adds its points first.
  if (score_ >= maxScore_) finished_ = true;
}

void LevelFlow::countGoalColor(int goalColor) {
  if (collectCount_ <= 0 || goalColor < 0 || goalColor >= kMaxGoals) return;
  int& left = curCertainColors_[static_cast<size_t>(goalColor)];
  if (left <= 0) return;
  --left;
  stage_.showGoalCounted(goalColor, left);
  if (left > 0 || goalsLeft() > 0) return;
  // Met in the middle of a cascade: the end check runs once the board has settled, so the chain's
  // points still count.
  finished_ = true;
  collectCount_ = 0;
}

void LevelFlow::hitBoss() {
  if (bossHealth_ <= 0) return;
  --bossHealth_;
  stage_.showBossHealth();
  if (bossHealth_ == 0) finished_ = true;
}

void LevelFlow::countMove(bool exploded) {
  ++movesPlayed_;
  if (maxStep_ <= 0) return;
  --movesLeft_;
  stage_.showMoves();
  if (movesLeft_ != 0) return;
  finished_ = true;
  if (!exploded) endLevel();
}

int LevelFlow::goalsLeft() const {
  int left = 0;
  for (int j = 0; j < collectCount_ && j < kMaxGoals; ++j)
    left +=
        curCertainColors_[static_cast<size_t>(levelCertainColors_[static_cast<size_t>(j)].color)] > 0 ? 1 : 0;
  return left;
}

GoalsLeft LevelFlow::openGoals() const {
  GoalsLeft g;
  g.score = std::max(0, maxScore_ - score_);
  for (size_t c = 0; c < g.colors.size(); ++c) g.colors[c] = std::max(0, curCertainColors_[c]);
  if (collectCount_ <= 0) g.colors.fill(0);
  for (int j = 0; j < stage_.bossColorCount() && j < kMaxGoals; ++j) {
    const int color = bossColors_[size_t(j)];
    if (color >= 0 && color < BrickKind::kColorCount) g.bossHits[size_t(color)] = true;
  }
  g.bossHealth = stage_.bossLevel() ? bossHealth_ : 0;
  g.moveLimit = maxStep_ > 0;
  return g;
}

bool LevelFlow::affordsContinue() const {
  return GameData::getCoins() >= level::kContinuePrice;
}

void LevelFlow::storeCoins(int amount) {
  GameData::addCoins(amount);
}
