// The look-ahead: the move is played by the board's own rules, and what it did is read back in the terms
// moves are valued by.
#include "board/LookAhead.h"

#include <algorithm>

MoveEffect LookAhead::play(Board& board, int from, int to) const {
  MoveEffect out;
  const MoveResult played = board.playMove(from, to);
  if (!played.lifted || played.refused) return out;
  out.legal = true;
  out.exploded = played.waves > 0;
  out.waves = std::max(0, played.waves - 1);
  out.points = played.points;
  for (int carried : played.broken) {
    if (carried == BrickKind::kCracked || carried == BrickKind::kSpentCracked) ++out.crackHits;
    const int goal = Board::breakEventOf(carried).goalColor;
    if (goal >= 0 && goal < int(out.broken.size())) ++out.broken[size_t(goal)];
  }
  for (const auto& column : board.columns) out.tallest = std::max(out.tallest, int(column.size()));
  out.overflow = played.overflows;
  return out;
}
