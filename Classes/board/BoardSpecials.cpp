// The board's special-brick rules: the boss's freeze target and the second chance after an overflow.
#include <algorithm>
#include <numeric>

#include "board/Board.h"

namespace {
constexpr int kLowestRow = Board::kCapacity - 1;
constexpr int kHighestBrokenRow = Board::kCapacity - Board::kClearedRows;

int drawOneOf(std::vector<int>& remaining, const DrawNumber& draw) {
  const size_t at = draw() % remaining.size();
  const int picked = remaining[at];
  remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
  return picked;
}

std::vector<int> firstNumbers(size_t count) {
  std::vector<int> numbers(count);
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

// A special brick that leaves the board may be made again.
void giveBack(SpecialCounts& counts, int kind) {
  addToCount(traitsOf(kind).counter, -1, counts.lightsCount, counts.bombsCount, counts.stealCount);
}
}  // namespace

std::optional<Cell> Board::freezeTarget(const std::vector<int>& bossColors, const DrawNumber& draw) const {
  // Columns, then rows within a column, in a random order: the first unfrozen brick of a boss colour.
  std::vector<int> columnsLeft = firstNumbers(kColumns);
  while (!columnsLeft.empty()) {
    const int c = drawOneOf(columnsLeft, draw);
    std::vector<int> rowsLeft = firstNumbers(static_cast<size_t>(height(c)));
    while (!rowsLeft.empty()) {
      const int r = drawOneOf(rowsLeft, draw);
      const BoardBrick& brick = columns[static_cast<size_t>(c)][static_cast<size_t>(r)];
      const bool bossColor = BrickKind::isColor(brick.kind) && std::find(bossColors.begin(), bossColors.end(),
                                                                         brick.kind - 1) != bossColors.end();
      if (!brick.frozen && bossColor) return Cell{c, r};
    }
  }
  return std::nullopt;
}

BoardClearing Board::clearAfterOverflow() {
  BoardClearing clearing;
  for (int c = 0; c < kColumns; ++c) {
    BoardColumn& column = columns[static_cast<size_t>(c)];
    ColumnClearing& out = clearing.columns[static_cast<size_t>(c)];
    out.pinned = pinned(c);
    const int pin = firstPin(c);
    const size_t n = std::min(static_cast<size_t>(kClearedRows), column.size());
    // Holes take the places of the bricks taken off, so the crack keeps its element.
    if (pin >= 0) {
      for (size_t h = 0; h < n; ++h) column.insert(column.begin() + pin, makeBrick(BrickKind::kEmpty));
    }
    for (size_t r = 0; r < n; ++r) {
      // Blast and metal bricks taken off may be made again.
      giveBack(counts, column[r].kind);
      out.removedTop.push_back(column[r]);
    }
    column.erase(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(n));
    out.crack = pin;
    // Every ice left on the column breaks; the bricks stay.
    for (BoardBrick& brick : column) {
      if (brick.frozen) out.thawed.push_back(brick.id);
      brick.frozen = false;
    }
    if (!out.pinned) continue;
    // A pinned column makes its room at the player's line: its lowest rows break, up to the crack.
    size_t broken = 0;
    for (int row = kLowestRow; row >= kHighestBrokenRow; --row) {
      if (row >= height(c)) continue;
      BoardBrick& brick = column[static_cast<size_t>(row)];
      if (traitsOf(brick.kind).pinsColumn) break;
      ++broken;
      if (brick.kind != BrickKind::kEmpty) {
        giveBack(counts, brick.kind);
        out.broken.push_back(brick);
      }
      brick.kind = BrickKind::kEmpty;
    }
    column.erase(column.end() - static_cast<std::ptrdiff_t>(broken), column.end());
  }
  return clearing;
}
