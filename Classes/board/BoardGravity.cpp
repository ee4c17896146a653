// The board's gravity rules: the movers of a wave, holes closing, and new rows with their caps.
#include <algorithm>

#include "board/Board.h"

namespace {
// The one-in-four draw on which a random cell or a new row makes a special brick.
bool specialChance(const DrawNumber& draw) {
  return draw() % 100 < 25;
}

int colorDraw(const SpecialCounts& counts, const DrawNumber& draw) {
  return 1 + static_cast<int>(draw() % static_cast<uint32_t>(std::max(counts.randColor, 1)));
}

}  // namespace

void Board::markMovers() {
  // Every brick that the closing holes will move up is tested again, and no other: the same walk as
  // closeHoles, where a crack keeps its row and the holes above it stay.
  for (BoardColumn& column : columns) {
    int holes = 0;
    for (BoardBrick& brick : column) {
      if (brick.kind == BrickKind::kEmpty) {
        ++holes;
      } else if (traitsOf(brick.kind).pinsColumn) {
        holes = 0;
      } else if (holes > 0) {
        brick.shifted = true;
      }
    }
  }
}

std::vector<uint32_t> Board::closeHoles() {
  std::vector<uint32_t> moved;
  for (BoardColumn& column : columns) {
    size_t removed = 0;
    size_t i = 0;
    while (i < column.size()) {
      column[i].exploding = false;
      if (column[i].kind == BrickKind::kEmpty) {
        column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
        continue;
      }
      if (traitsOf(column[i].kind).pinsColumn) {
        // The holes removed above the crack gather directly above it, so it keeps its row.
        for (size_t h = 0; h < removed; ++h)
          column.insert(column.begin() + static_cast<std::ptrdiff_t>(i), makeBrick(BrickKind::kEmpty));
        i += removed;
        removed = 0;
      } else if (removed > 0) {
        moved.push_back(column[i].id);
      }
      ++i;
    }
  }
  return moved;
}

int Board::newRowKind(int column, const DrawNumber& draw) {
  // A bomb or lightning brick is never made above metal in the same column.
  const bool metalBelow = holds(column, BrickKind::kMetal);
  if (counts.bombsCount < counts.maxBombs && specialChance(draw)) {
    if (!metalBelow) {
      ++counts.bombsCount;
      return BrickKind::kBomb;
    }
  } else if (counts.lightsCount < counts.maxLights && specialChance(draw)) {
    if (!metalBelow) {
      ++counts.lightsCount;
      return BrickKind::kLightning;
    }
  }
  // A passed bomb or lightning roll over metal, and every failed roll, lead to the metal roll.
  if (counts.stealCount < counts.maxSteal && specialChance(draw)) {
    ++counts.stealCount;
    return BrickKind::kMetal;
  }
  return colorDraw(counts, draw);
}

int Board::randomCellKind(bool frozen, const BoardColumn& above, const DrawNumber& draw) {
  if (!frozen) {
    if (counts.bombsCount < counts.maxBombs && specialChance(draw)) {
      ++counts.bombsCount;
      return BrickKind::kBomb;
    }
    if (counts.lightsCount < counts.maxLights && specialChance(draw)) {
      ++counts.lightsCount;
      return BrickKind::kLightning;
    }
    if (counts.stealCount < counts.maxSteal && specialChance(draw)) {
      // Metal never hangs below a bomb or lightning brick of its column.
      const bool blastAbove = std::any_of(above.begin(), above.end(), [](const BoardBrick& brick) {
        return traitsOf(brick.kind).blast != Blast::None;
      });
      if (!blastAbove) {
        ++counts.stealCount;
        return BrickKind::kMetal;
      }
    }
  }
  return colorDraw(counts, draw);
}

NewRow Board::addRow(const DrawNumber& draw) {
  NewRow row;
  for (int c = 0; c < kColumns; ++c) {
    BoardColumn& column = columns[static_cast<size_t>(c)];
    RowChange& change = row.columns[static_cast<size_t>(c)];
    const int pin = firstPin(c);
    if (pin >= 0) {
      if (pin == 0 || column[static_cast<size_t>(pin - 1)].kind != BrickKind::kEmpty) {
        // Nothing above the crack can move down: the column stays as it is.
        change.holdFrom = 0;
        continue;
      }
      // The hole above the crack is used up; the crack and what hangs below it stay.
      column.erase(column.begin() + pin - 1);
      change.usedHole = true;
      change.holdFrom = pin;  // counted after the new brick goes in at the top
    }
    const int kind = newRowKind(c, draw);
    column.insert(column.begin(), makeBrick(kind));
    change.added = true;
  }
  return row;
}
