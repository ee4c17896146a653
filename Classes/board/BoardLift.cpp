// The board's lift rules: what a foot lifts, where a group may travel, and a landing.
#include <algorithm>

#include "board/Board.h"

void Board::dropFootHoles(int column) {
  BoardColumn& bricks = columns[static_cast<size_t>(column)];
  while (!bricks.empty() && bricks.back().kind == BrickKind::kEmpty) bricks.pop_back();
}

std::vector<BoardBrick> Board::liftRun(int column) {
  std::vector<BoardBrick> run;
  if (column < 0 || column >= kColumns) return run;
  dropFootHoles(column);
  BoardColumn& bricks = columns[static_cast<size_t>(column)];
  // A foot of ice, metal or a crack lifts nothing.
  if (bricks.empty() || bricks.back().frozen || !traitsOf(bricks.back().kind).liftable) return run;
  const int kind = bricks.back().kind;
  const bool alone = traitsOf(kind).liftedAlone;
  do {
    run.push_back(bricks.back());
    bricks.pop_back();
  } while (!alone && !bricks.empty() && bricks.back().kind == kind && !bricks.back().frozen);
  // A hole the run stood under keeps no row now: the brick above it is the new foot.
  dropFootHoles(column);
  return run;
}

bool Board::transitAllowed(int from, int to, int count) const {
  return blockingColumns(from, to, count).empty();
}

std::vector<int> Board::blockingColumns(int from, int to, int count) const {
  std::vector<int> blocking;
  if (from == to) return blocking;
  const int low = std::clamp(std::min(from, to), 0, kColumns - 1);
  const int high = std::clamp(std::max(from, to), 0, kColumns - 1);
  for (int c = low; c <= high; ++c) {
    if (height(c) > kCapacity - count) blocking.push_back(c);
  }
  return blocking;
}

Cell Board::land(int column, std::vector<BoardBrick> group) {
  // The group lands under the lowest brick, whatever holes a board made by hand left below it.
  dropFootHoles(column);
  BoardColumn& bricks = columns[static_cast<size_t>(column)];
  // The group keeps its order: its former foot becomes the column's new foot.
  for (size_t k = group.size(); k-- > 0;) bricks.push_back(group[k]);
  return {column, height(column) - 1};
}

bool Board::countsAsMove(int fromColumn, int toColumn, bool broke) {
  return fromColumn != toColumn || broke;
}

bool Board::liftedGroupOverflows(int column, int liftedCount) const {
  return !pinned(column) && height(column) + liftedCount >= kCapacity;
}

bool Board::overflowsAfterLanding(int column) const {
  return height(column) >= kCapacity;
}
