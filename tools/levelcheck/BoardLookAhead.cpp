// The bot's look-ahead on the board's own value: the copy becomes a Board, the move is played by its
// rules, and what it did is read back in the terms the bot values moves by.
#include <algorithm>

#include "LookAhead.h"
#include "board/Board.h"

namespace levelcheck {
namespace {

Board toBoard(const BoardCopy& copy) {
  Board board;
  for (size_t c = 0; c < copy.columns.size(); ++c) {
    for (const Cell& cell : copy.columns[c]) {
      BoardBrick brick = board.makeBrick(cell.kind);
      brick.frozen = cell.frozen;
      brick.crack = cell.crack;
      board.columns[c].push_back(brick);
    }
  }
  return board;
}

void fromBoard(const Board& board, BoardCopy& copy) {
  for (size_t c = 0; c < copy.columns.size(); ++c) {
    copy.columns[c].clear();
    for (const BoardBrick& brick : board.columns[c])
      copy.columns[c].push_back({brick.kind, brick.frozen, brick.crack});
  }
}

class BoardLookAhead : public LookAhead {
 public:
  MoveResult play(BoardCopy& copy, int from, int to) const override {
    MoveResult out;
    Board board = toBoard(copy);
    const ::MoveResult played = board.playMove(from, to);
    if (!played.lifted || played.refused) return out;
    fromBoard(board, copy);
    out.legal = true;
    out.exploded = played.waves > 0;
    out.waves = std::max(0, played.waves - 1);
    out.points = played.points;
    for (int carried : played.broken) {
      if (carried == BrickKind::kCracked || carried == BrickKind::kSpentCracked) ++out.crackHits;
      const int goal = Board::breakEventOf(carried).goalColor;
      if (goal >= 0 && goal < int(out.broken.size())) ++out.broken[size_t(goal)];
    }
    for (const auto& column : copy.columns) out.tallest = std::max(out.tallest, int(column.size()));
    out.overflow = played.overflows;
    return out;
  }
};

}  // namespace

std::unique_ptr<LookAhead> makeBoardLookAhead() {
  return std::make_unique<BoardLookAhead>();
}

}  // namespace levelcheck
