#pragma once
// Picks the next move, for the checker's bot and the game's hint: every lift and drop is tried on a copy of
// the board, and each is valued by what it does for the open goals plus the best follow-up move, less a price
// for a tall board.
#include <optional>
#include <vector>

#include "board/LookAhead.h"

struct Move {
  int from = 0, to = 0;
};

class MoveChooser {
 public:
  // Nothing when no column can be lifted and dropped anywhere. A move back to a board in `seen` (the boards
  // since the last break) is worth less, so that the bot does not shuffle a brick to and fro.
  std::optional<Move> choose(const Board& board, const GoalsLeft& goals,
                             const std::vector<Board>& seen = {}) const;

 private:
  double value(const MoveEffect& r, const GoalsLeft& goals) const;
  double bestFollowUp(const Board& board, const GoalsLeft& goals) const;

  LookAhead lookAhead_;
};
