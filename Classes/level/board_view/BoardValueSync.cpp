// The level scene's records and the board value: a rule runs on a copy of the records' board part, and the
// scene takes the result back, finding each record (and so its pictures) by its id.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "level/board_view/BoardView.h"

// Lets rules work on plain values while the pictures stay with the scene's records. boardValue
// copies the board part of each record, a rule changes the copy, and adoptBoard rearranges the
// records to match it. Only the id links a cell to its record, so ids must be unique across the
// columns and the incoming records. The special counts and the next id come back with the result;
// the limits and the colour setting only go out.
Board BoardView::boardValue() const {
  Board board;
  for (size_t c = 0; c < columns_.size(); ++c) {
    for (const auto& brick : columns_[c]) board.columns[c].push_back(*brick);
  }
  board.counts = {randColor_, maxLights_, lightsCount_, maxBombs_, bombsCount_, maxSteal_, stealCount_};
  board.nextId = nextBrickId_;
  return board;
}

// All records move into a pool and are picked out again by id. If the columns held 1, 2, 3 and the
// result holds 3, 1, 4, then 3 and 1 keep their pictures, 4 is a new record and 2 is returned. The
// caller then owns 2 and has to deal with its sprites, which are not removed here.
BrickColumn BoardView::adoptBoard(const Board& board, BrickColumn incoming) {
  // The pool has no order of its own, so the ids are noted as they stood.
  std::vector<uint32_t> order;
  std::unordered_map<uint32_t, std::unique_ptr<brickStruct>> pool;
  auto keep = [&](std::unique_ptr<brickStruct> brick) {
    order.push_back(brick->id);
    pool.emplace(brick->id, std::move(brick));
  };
  for (BrickColumn& column : columns_) {
    for (auto& brick : column) keep(std::move(brick));
    column.clear();
  }
  for (auto& brick : incoming) keep(std::move(brick));

  for (size_t c = 0; c < columns_.size(); ++c) {
    for (const BoardBrick& cell : board.columns[c]) {
      auto found = pool.find(cell.id);
      std::unique_ptr<brickStruct> brick;
      if (found != pool.end()) {
        brick = std::move(found->second);
        // Erasing the entry leaves in the pool just the records that are off the board.
        pool.erase(found);
      } else {
        brick = std::make_unique<brickStruct>();
      }
      // Assigns the board part alone, so the record's sprites stay as they are.
      static_cast<BoardBrick&>(*brick) = cell;
      columns_[c].push_back(std::move(brick));
    }
  }
  const SpecialCounts& counts = board.counts;
  lightsCount_ = counts.lightsCount;
  bombsCount_ = counts.bombsCount;
  stealCount_ = counts.stealCount;
  nextBrickId_ = board.nextId;

  // What left the board, in the order it stood.
  BrickColumn left;
  for (uint32_t id : order) {
    auto found = pool.find(id);
    if (found != pool.end()) left.push_back(std::move(found->second));
  }
  return left;
}

std::unique_ptr<brickStruct> BoardView::takeRecord(BrickColumn& records, uint32_t id) {
  for (auto brick = records.begin(); brick != records.end(); ++brick) {
    if ((*brick)->id != id) continue;
    std::unique_ptr<brickStruct> taken = std::move(*brick);
    records.erase(brick);
    return taken;
  }
  return nullptr;
}

brickStruct* BoardView::recordAt(Cell cell) {
  return brickAt(cell.row, cell.column);
}

void BoardView::validateBoard(bool holesClosed) const {
#ifndef NDEBUG
  // Specials in the lifted group, in flight or waiting to explode are still in the counters but
  // not in the columns, so they are tallied apart for the check.
  OffBoardSpecials elsewhere = pendingBreaks_;
  auto count = [&elsewhere](const BrickColumn& bricks) {
    for (const auto& brick : bricks)
      addToCount(traitsOf(brick->kind).counter, +1, elsewhere.lights, elsewhere.bombs, elsewhere.metal);
  };
  count(tapBricks_);
  for (const auto& tap : flyingTaps_) count(tap->bricks);
  // Once the level is lost a group may still land over rows that came during its flight.
  const int maxHeight = stage_.levelLost() ? 2 * Board::kCapacity : columnCapacity_;
  const std::vector<std::string> problems = boardValue().validate(holesClosed, maxHeight, elsewhere);
  if (problems.empty()) return;
  for (const std::string& problem : problems) std::fprintf(stderr, "validateBoard: %s\n", problem.c_str());
  for (const std::string& line : currentBlocksLines()) std::fprintf(stderr, "%s\n", line.c_str());
  std::abort();
#else
  (void)holesClosed;
#endif
}

// Changes the pending tally only; the board's own counters fall in lowerSpecialCount.
void BoardView::countPendingBreak(int carriedKind, int delta) {
  addToCount(traitsOf(carriedKind).counter, delta, pendingBreaks_.lights, pendingBreaks_.bombs,
             pendingBreaks_.metal);
}

void BoardView::lowerSpecialCount(SpecialCounter counter) {
  addToCount(counter, -1, lightsCount_, bombsCount_, stealCount_);
}
