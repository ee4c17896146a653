// The board's value: records, heights and the checks that must hold after every phase.
#include "board/Board.h"

#include <algorithm>

// Kinds past the eighth column are dropped, and columns not given stay empty. The special counters
// are not raised, so validate() reports bombs or lightning placed here until the caller sets the
// counts.
Board Board::fromKinds(const std::vector<std::vector<int>>& kinds) {
  Board board;
  for (size_t c = 0; c < kinds.size() && c < board.columns.size(); ++c) {
    for (int kind : kinds[c]) board.columns[c].push_back(board.makeBrick(kind));
  }
  return board;
}

BoardBrick Board::makeBrick(int kind) {
  BoardBrick brick;
  brick.kind = kind;
  brick.id = nextId++;
  return brick;
}

// The returned reference points into the column's vector, so a later insert or erase in that
// column can invalidate it.
const BoardBrick& Board::placeFileCell(int column, int kind, bool frozen, int crack, const DrawNumber& draw) {
  BoardColumn& bricks = columns[static_cast<size_t>(column)];
  // randomCellKind() raises the counters for the specials it makes, so the branches below count
  // only those named by the file. Cells must arrive top first, because the bricks already in the
  // column are taken as the ones above.
  if (kind == BrickKind::kRandom) {
    kind = randomCellKind(frozen, bricks, draw);
  } else if (kind == BrickKind::kLightning) {
    ++counts.lightsCount;
  } else if (kind == BrickKind::kBomb) {
    ++counts.bombsCount;
  }
  // Metal from the file is not counted: only metal made at random counts against its cap.
  BoardBrick brick = makeBrick(kind);
  brick.frozen = frozen;
  // For a kind that takes no hits the file's crack value is ignored and the field stays 0.
  if (traitsOf(kind).takesHits) brick.crack = crack;
  bricks.push_back(brick);
  return bricks.back();
}

BoardBrick* Board::at(Cell cell) {
  // The bounds checks live in the const overload. Casting the result back is allowed because this
  // overload runs only on a non-const board.
  return const_cast<BoardBrick*>(static_cast<const Board&>(*this).at(cell));
}

const BoardBrick* Board::at(Cell cell) const {
  if (cell.column < 0 || cell.column >= kColumns) return nullptr;
  const BoardColumn& column = columns[static_cast<size_t>(cell.column)];
  if (cell.row < 0 || cell.row >= static_cast<int>(column.size())) return nullptr;
  return &column[static_cast<size_t>(cell.row)];
}

// The column must lie in 0 to 7: only at() checks its range and answers null outside it.
int Board::height(int column) const {
  return static_cast<int>(columns[static_cast<size_t>(column)].size());
}

int Board::plainHeight() const {
  int tallest = 0;
  for (int c = 0; c < kColumns; ++c) tallest = std::max(tallest, height(c));
  return tallest;
}

int Board::rowHeight() const {
  int tallest = 0;
  // A pinned column of 9 records counts as 8, and a plain one of 9 counts as 9. A pinned column
  // holds at least its crack, so the result never drops below 0.
  for (int c = 0; c < kColumns; ++c) tallest = std::max(tallest, pinned(c) ? height(c) - 1 : height(c));
  return tallest;
}

int Board::firstPin(int column) const {
  const BoardColumn& bricks = columns[static_cast<size_t>(column)];
  auto pin = std::find_if(bricks.begin(), bricks.end(),
                          [](const BoardBrick& brick) { return traitsOf(brick.kind).pinsColumn; });
  return pin == bricks.end() ? -1 : static_cast<int>(pin - bricks.begin());
}

bool Board::pinned(int column) const {
  return firstPin(column) >= 0;
}

bool Board::holds(int column, int kind) const {
  const BoardColumn& bricks = columns[static_cast<size_t>(column)];
  return std::any_of(bricks.begin(), bricks.end(),
                     [kind](const BoardBrick& brick) { return brick.kind == kind; });
}

int Board::countKind(int kind) const {
  int count = 0;
  for (const BoardColumn& column : columns) {
    count += static_cast<int>(std::count_if(column.begin(), column.end(),
                                            [kind](const BoardBrick& brick) { return brick.kind == kind; }));
  }
  return count;
}

std::optional<Cell> Board::find(uint32_t id) const {
  for (int c = 0; c < kColumns; ++c) {
    const BoardColumn& column = columns[static_cast<size_t>(c)];
    for (size_t r = 0; r < column.size(); ++r) {
      if (column[r].id == id) return Cell{c, static_cast<int>(r)};
    }
  }
  return std::nullopt;
}

// Collects every problem instead of stopping at the first, and changes nothing on the board.
std::vector<std::string> Board::validate(bool holesClosed, int maxHeight, OffBoardSpecials elsewhere) const {
  std::vector<std::string> problems;
  auto problem = [&problems](int column, int row, const std::string& what) {
    // Row -1 marks a problem of the whole column and leaves the row out of the text, as in "column
    // 3: holds 15 records".
    problems.push_back("column " + std::to_string(column) + (row >= 0 ? " row " + std::to_string(row) : "") +
                       ": " + what);
  };
  std::vector<uint32_t> ids;
  for (int c = 0; c < kColumns; ++c) {
    const BoardColumn& column = columns[static_cast<size_t>(c)];
    if (height(c) > maxHeight) problem(c, -1, "holds " + std::to_string(height(c)) + " records");
    if (!column.empty() && column.back().kind == BrickKind::kEmpty)
      problem(c, height(c) - 1, "a hole at the foot");
    for (size_t r = 0; r < column.size(); ++r) {
      const BoardBrick& brick = column[r];
      const int row = static_cast<int>(r);
      // Holes are records too, so their ids must be as unique as those of bricks.
      ids.push_back(brick.id);
      if (brick.frozen && brick.kind == BrickKind::kEmpty) problem(c, row, "a frozen hole");
      if (brick.kind == BrickKind::kEmpty && holesClosed) {
        // Only a run of holes that ends on a crack may stay.
        size_t below = r;
        while (below < column.size() && column[below].kind == BrickKind::kEmpty) ++below;
        // In a column of brick, hole, hole, crack, the walk from row 1 stops at row 3 on the
        // crack, so the holes may stay. In hole, brick, it stops at row 1 on a brick that pins
        // nothing, and row 0 is reported.
        if (below == column.size() || !traitsOf(column[below].kind).pinsColumn) problem(c, row, "a hole");
      }
    }
  }
  // Sorting puts equal ids side by side, which is what adjacent_find needs to see a duplicate.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) problems.push_back("two records share an id");
  // A lifted or flying bomb has left its column but is still counted, so the caller passes such
  // bombs in `elsewhere`. Two standing and one lifted match a counter of 3; a difference either
  // way is a problem.
  if (countKind(BrickKind::kBomb) + elsewhere.bombs != counts.bombsCount)
    problems.push_back("bombs counted " + std::to_string(counts.bombsCount) + ", standing " +
                       std::to_string(countKind(BrickKind::kBomb) + elsewhere.bombs));
  // Lightning must balance exactly too, since placeFileCell() counts it from the file just as it
  // counts bombs.
  if (countKind(BrickKind::kLightning) + elsewhere.lights != counts.lightsCount)
    problems.push_back("lightning counted " + std::to_string(counts.lightsCount) + ", standing " +
                       std::to_string(countKind(BrickKind::kLightning) + elsewhere.lights));
  // Metal from the level file is not counted, so the counter may stay below what stands.
  if (counts.stealCount > countKind(BrickKind::kMetal) + elsewhere.metal)
    problems.push_back("metal counted " + std::to_string(counts.stealCount) + ", standing " +
                       std::to_string(countKind(BrickKind::kMetal) + elsewhere.metal));
  return problems;
}
