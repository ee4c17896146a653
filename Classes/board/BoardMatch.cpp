// The board's match rules: the match test, the spread of an explosion, and the re-test of movers.
#include <algorithm>

#include "board/Board.h"

namespace {
constexpr int kSideNeighbours = 4;
constexpr int kAllNeighbours = 8;
constexpr int kMatchSize = 4;
}  // namespace

bool Board::footMatches(Cell foot) {
  const BoardBrick* brick = at(foot);
  if (!brick) return false;
  int count = 0;
  return matchAt(foot.row, foot.column, brick->kind, count);
}

bool Board::matchAt(int row, int column, int kind, int& count) {
  BoardBrick* brick = at({column, row});
  if (!brick || brick->visited || brick->kind != kind) return false;
  brick->visited = true;
  switch (traitsOf(kind).footMatch) {
    case FootMatch::Never:
      return false;
    case FootMatch::Always:
      return true;
    case FootMatch::OverAnother:
      return height(column) >= 2;
    case FootMatch::Group:
      break;
  }
  // The test stops at the fourth brick: the spread finds the rest of the group.
  if (++count >= kMatchSize) return true;
  for (int d = 0; d < kSideNeighbours; ++d) {
    const auto& step = kDirections[static_cast<size_t>(d)];
    if (matchAt(row + step[0], column + step[1], kind, count)) return true;
  }
  return false;
}

void Board::clearMatchMarks(int row, int column, int kind) {
  BoardBrick* brick = at({column, row});
  if (!brick || brick->kind != kind || !brick->visited) return;
  brick->visited = false;
  brick->shifted = false;
  for (int d = 0; d < kSideNeighbours; ++d) {
    const auto& step = kDirections[static_cast<size_t>(d)];
    clearMatchMarks(row + step[0], column + step[1], kind);
  }
}

BoardSpread Board::spread(Cell from, int kind, int depth) {
  BoardSpread out;
  spreadFrom(from.row, from.column, kind, depth, out);
  return out;
}

void Board::spreadFrom(int row, int column, int kind, int depth, BoardSpread& out) {
  BoardBrick* found = at({column, row});
  if (!found) return;
  BoardBrick& brick = *found;
  const BrickTraits& spreading = traitsOf(kind);
  // A blast takes every kind; a colour explosion takes its own colour and the cracks it touches.
  const int effective =
      spreading.blast != Blast::None || traitsOf(brick.kind).stopsSpreading ? brick.kind : kind;
  if (brick.kind != effective || brick.kind == BrickKind::kEmpty || brick.exploding) return;

  brick.exploding = true;
  brick.visited = false;
  brick.shifted = false;
  out.maxDepth = std::max(out.maxDepth, depth);
  // The explosion spreads with the kind the brick had when it was hit; its record may be a hole by then.
  const int hitKind = brick.kind;
  const BrickTraits& hit = traitsOf(hitKind);

  BoardHit record;
  record.cell = {column, row};
  record.id = brick.id;
  record.depth = depth;
  record.carried = hitKind;
  if (brick.frozen) {
    // Only the ice breaks; the brick keeps its kind.
    record.outcome = BoardHit::Outcome::Thawed;
    record.carried = BrickKind::kIce;
    brick.frozen = false;
  } else if (hit.takesHits && --brick.crack >= 0) {
    record.outcome = BoardHit::Outcome::Hit;
  } else {
    record.outcome = BoardHit::Outcome::Broke;
    if (hit.takesHits) record.carried = BrickKind::kSpentCracked;
    brick.kind = BrickKind::kEmpty;
  }
  record.crackLeft = brick.crack;
  out.hits.push_back(record);

  const int next = depth + 1;
  if (hit.blast == Blast::Neighbours) {
    for (int d = 0; d < kAllNeighbours; ++d) {
      const auto& step = kDirections[static_cast<size_t>(d)];
      spreadFrom(row + step[0], column + step[1], hitKind, next, out);
    }
  }
  const bool sweep =
      spreading.blast == Blast::Column || (spreading.blast != Blast::None && hit.blast == Blast::Column);
  if (sweep) {
    const int sweepKind = spreading.blast == Blast::Column ? kind : hitKind;
    // The sweep goes up the column from the brick, then down from below it.
    for (int r = row; r >= 0; --r) spreadFrom(r, column, sweepKind, depth + 1 + (row - r), out);
    for (int r = row + 1; r < height(column); ++r) spreadFrom(r, column, sweepKind, depth + (r - row), out);
  } else if (spreading.blast == Blast::None && !hit.stopsSpreading) {
    for (int d = 0; d < kSideNeighbours; ++d) {
      const auto& step = kDirections[static_cast<size_t>(d)];
      spreadFrom(row + step[0], column + step[1], hitKind, next, out);
    }
  }
}

CascadeWave Board::cascadeWave() {
  CascadeWave wave;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < height(c); ++r) {
      BoardBrick& brick = columns[static_cast<size_t>(c)][static_cast<size_t>(r)];
      if (!brick.shifted || brick.exploding) continue;
      brick.shifted = false;
      const int kind = brick.kind;
      // Blast, metal and cracked bricks never start a cascade; holes never match.
      if (!traitsOf(kind).startsCascade) {
        brick.visited = false;
        continue;
      }
      int count = 0;
      if (matchAt(r, c, kind, count)) {
        if (!wave.exploded) wave.start = {c, r};
        spreadFrom(r, c, kind, 0, wave.spread);
        wave.exploded = true;
        wave.bonus = CascadeWave::kBonus;
      } else {
        clearMatchMarks(r, c, kind);
      }
    }
  }
  return wave;
}

BreakEvent Board::breakEventOf(int carriedKind) {
  const BrickTraits& traits = traitsOf(carriedKind);
  BreakEvent event;
  event.effect = traits.effect;
  event.points = traits.points;
  event.goalColor = traits.goalColor;
  event.hurtsBoss = BrickKind::isColor(carriedKind);
  event.counter = traits.counter;
  return event;
}
