/*
 * Tries the moves between two different columns on copies of the board and picks the one worth
 * most. A move is worth its own result plus a share of the best breaking move after it, so the
 * search looks two moves deep. The boards already seen come from the caller.
 */
#include "MoveChooser.h"

#include <algorithm>
#include <limits>

namespace levelcheck {
namespace {

constexpr double kGoalBrick = 40, kCrackBreak = 80, kCrackHit = 20, kOverflow = -1e6;
constexpr double kFollowUpShare = 0.6, kSeenBoard = 200;
constexpr int kComfortableHeight = 7;

}  // namespace

double MoveChooser::value(const MoveResult& r, const GoalsLeft& goals) const {
  if (r.overflow || r.tallest >= BoardCopy::kCapacity) return kOverflow;
  double v = 0.2 * r.points;
  if (goals.score > 0) v += std::min(r.points, goals.score);
  for (size_t c = 0; c < 5; ++c) {
    // Breaks beyond the goal earn nothing here: 3 broken with 2 still to break adds 40 * 2 = 80.
    v += kGoalBrick * std::min(r.broken[c], std::max(0, goals.colors[c]));
    if (goals.bossHits[c] && goals.bossHealth > 0) v += kGoalBrick * std::min(r.broken[c], goals.bossHealth);
  }
  if (goals.colors[5] > 0) v += kCrackBreak * r.broken[5] + kCrackHit * r.crackHits;
  if (!r.exploded && goals.moveLimit) v -= 15;
  // The penalty grows with the square: a tallest column of 9 costs 6 * 2 * 2 = 24, one of 10 costs
  // 54.
  const int over = std::max(0, r.tallest - kComfortableHeight);
  return v - 6.0 * over * over;
}

double MoveChooser::bestFollowUp(const BoardCopy& board, const GoalsLeft& goals) const {
  double best = 0;
  for (int from = 0; from < BoardCopy::kColumns; ++from) {
    for (int to = 0; to < BoardCopy::kColumns; ++to) {
      if (from == to) continue;
      BoardCopy copy = board;
      MoveResult r = lookAhead_.play(copy, from, to);
      if (r.legal && r.exploded) best = std::max(best, value(r, goals));
    }
  }
  return best;
}

std::optional<Move> MoveChooser::choose(const BoardCopy& board, const GoalsLeft& goals,
                                        const std::vector<BoardCopy>& seen) const {
  std::optional<Move> best;
  double bestValue = -std::numeric_limits<double>::infinity();
  for (int from = 0; from < BoardCopy::kColumns; ++from) {
    for (int to = 0; to < BoardCopy::kColumns; ++to) {
      if (from == to) continue;  // back into its own column breaks nothing new
      BoardCopy copy = board;
      MoveResult r = lookAhead_.play(copy, from, to);
      if (!r.legal) continue;
      double v = value(r, goals);
      // An overflowing move stays at kOverflow, still above minus infinity, so it is chosen when
      // no other move is legal.
      if (v > kOverflow) v += kFollowUpShare * bestFollowUp(copy, goals);
      // Keeps the bot from shuffling bricks back and forth between the same boards.
      if (!r.exploded && std::find(seen.begin(), seen.end(), copy) != seen.end()) v -= kSeenBoard;
      if (v > bestValue) {
        bestValue = v;
        best = Move{from, to};
      }
    }
  }
  return best;
}

}  // namespace levelcheck
