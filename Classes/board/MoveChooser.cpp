/*
 * Searches two moves deep. `choose` plays each pair of different columns on a copy, prices the
 * result with `value`, and adds a share of what `bestFollowUp` finds on the board that move left.
 * Nothing is kept between calls, so the caller supplies the goals and the boards already seen.
 */
#include "board/MoveChooser.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kGoalBrick = 40, kCrackBreak = 80, kCrackHit = 20, kOverflow = -1e6;
constexpr double kFollowUpShare = 0.6, kSeenBoard = 200;
constexpr int kComfortableHeight = 7;

// The same bricks in every column, whatever their ids: a board the bot has already stood at.
bool sameBricks(const Board& a, const Board& b) {
  // Both boards must have equally many columns, as a's count also indexes b. Columns of different
  // height compare as unequal.
  for (size_t c = 0; c < a.columns.size(); ++c) {
    if (!std::equal(a.columns[c].begin(), a.columns[c].end(), b.columns[c].begin(), b.columns[c].end(),
                    [](const BoardBrick& x, const BoardBrick& y) {
                      return x.kind == y.kind && x.frozen == y.frozen && x.crack == y.crack;
                    }))
      return false;
  }
  return true;
}

}  // namespace

double MoveChooser::value(const MoveEffect& r, const GoalsLeft& goals) const {
  // A lost board gets a fixed price, still above minus infinity, so it is chosen when no other
  // move is legal.
  if (r.overflow || r.tallest >= Board::kCapacity) return kOverflow;
  double v = 0.2 * r.points;
  if (goals.score > 0) v += std::min(r.points, goals.score);
  for (size_t c = 0; c < 5; ++c) {
    // Breaking 3 bricks where 2 are needed earns 80, not 120. The same bricks can earn again below
    // if they hurt the boss.
    v += kGoalBrick * std::min(r.broken[c], std::max(0, goals.colors[c]));
    if (goals.bossHits[c] && goals.bossHealth > 0) v += kGoalBrick * std::min(r.broken[c], goals.bossHealth);
  }
  if (goals.colors[5] > 0) v += kCrackBreak * r.broken[5] + kCrackHit * r.crackHits;
  if (!r.exploded && goals.moveLimit) v -= 15;
  const int over = std::max(0, r.tallest - kComfortableHeight);
  // The price grows with the square: a column of 10 costs 54, one of 13 costs 216.
  return v - 6.0 * over * over;
}

double MoveChooser::bestFollowUp(const Board& board, const GoalsLeft& goals) const {
  // Starting at 0 means a poor follow-up never lowers the first move's value.
  double best = 0;
  for (int from = 0; from < Board::kColumns; ++from) {
    for (int to = 0; to < Board::kColumns; ++to) {
      if (from == to) continue;
      Board copy = board;
      MoveEffect r = lookAhead_.play(copy, from, to);
      if (r.legal && r.exploded) best = std::max(best, value(r, goals));
    }
  }
  return best;
}

std::optional<Move> MoveChooser::choose(const Board& board, const GoalsLeft& goals,
                                        const std::vector<Board>& seen) const {
  std::optional<Move> best;
  double bestValue = -std::numeric_limits<double>::infinity();
  for (int from = 0; from < Board::kColumns; ++from) {
    for (int to = 0; to < Board::kColumns; ++to) {
      if (from == to) continue;  // back into its own column breaks nothing new
      Board copy = board;
      MoveEffect r = lookAhead_.play(copy, from, to);
      if (!r.legal) continue;
      double v = value(r, goals);
      if (v > kOverflow) v += kFollowUpShare * bestFollowUp(copy, goals);
      if (!r.exploded &&
          std::any_of(seen.begin(), seen.end(), [&](const Board& s) { return sameBricks(s, copy); }))
        v -= kSeenBoard;
      // A strict comparison keeps the earliest pair when values tie.
      if (v > bestValue) {
        bestValue = v;
        best = Move{from, to};
      }
    }
  }
  return best;
}
