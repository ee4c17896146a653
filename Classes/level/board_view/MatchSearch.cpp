// The scene's entries to the match test; the rule itself is Board::matchAt.
#include "level/board_view/BoardView.h"

bool BoardView::getexplode4(int row, int column, int kind, int& count) {
  Board board = boardValue();
  const bool matched = board.matchAt(row, column, kind, count);
  adoptBoard(board);
  return matched;
}

void BoardView::cleanup(int row, int column, int kind) {
  Board board = boardValue();
  board.clearMatchMarks(row, column, kind);
  adoptBoard(board);
}
