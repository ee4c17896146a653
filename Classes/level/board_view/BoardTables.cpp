// The board's picture names by kind (read from the kind table), and finding cells.
#include <cstdio>

#include "level/board_view/BoardView.h"

namespace {
// A cracked brick's picture names carry its picture number.
std::string formatPicture(const char* format, int crackPicture) {
  if (!format) return "";
  char name[48];
  std::snprintf(name, sizeof name, format, crackPicture);
  return name;
}
}  // namespace

std::string BoardView::brickFrameName(int kind, int crackPicture) {
  return formatPicture(traitsOf(kind).picture, crackPicture);
}

std::string BoardView::glowFrameName(int kind, int crackPicture) {
  return formatPicture(traitsOf(kind).glowPicture, crackPicture);
}

eng::Vec2 BoardView::cellPosition(int column, int row) const {
  return {boardLeftX_ + kColumnWidth * column + kColumnWidth / 2, boardTopY_ - kRowHeight * row};
}

brickStruct* BoardView::brickAt(int row, int column) {
  if (column < 0 || column >= kColumns) return nullptr;
  BrickColumn& bricks = columns_[static_cast<size_t>(column)];
  if (row < 0 || row >= static_cast<int>(bricks.size())) return nullptr;
  return bricks[static_cast<size_t>(row)].get();
}
