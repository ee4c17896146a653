// A whole move on the board value: lift, travel, landing, and the explosion and cascades it sets off.
#include <algorithm>

#include "board/Board.h"

namespace {
// Every hit counts, not only bricks that broke: a thaw enters `broken` as ice and a survived crack
// as a cracked brick, each worth 0 points.
void count(const BoardSpread& spread, MoveResult& result, SpecialCounts& counts) {
  for (const BoardHit& hit : spread.hits) {
    const BreakEvent event = Board::breakEventOf(hit.carried);
    result.points += event.points;
    result.broken.push_back(hit.carried);
    addToCount(event.counter, -1, counts.lightsCount, counts.bombsCount, counts.stealCount);
  }
}
}  // namespace

MoveResult Board::playMove(int from, int to) {
  MoveResult result;
  // liftRun() drops holes at the foot even when it lifts nothing, so both early returns put the
  // whole board back from this copy.
  const Board before = *this;
  std::vector<BoardBrick> group = liftRun(from);
  if (group.empty()) {
    *this = before;
    return result;
  }
  result.lifted = true;
  if (to < 0 || to >= kColumns || !transitAllowed(from, to, static_cast<int>(group.size()))) {
    *this = before;
    result.refused = true;
    return result;
  }
  // Read here because the landing moves `group` away.
  const int kind = group.front().kind;
  const Cell foot = land(to, std::move(group));
  const bool broke = footMatches(foot);
  result.countsAsMove = countsAsMove(from, to, broke);
  if (!broke) {
    clearMatchMarks(foot.row, foot.column, kind);
    result.overflows = overflowsAfterLanding(to);
    return result;
  }
  count(spread(foot, kind), result, counts);
  // The first explosion is wave 1 and each cascade adds one, so a single cascade ends with `waves`
  // at 2.
  for (;;) {
    ++result.waves;
    markMovers();
    closeHoles();
    const CascadeWave wave = cascadeWave();
    if (!wave.exploded) break;
    result.points += wave.bonus;
    count(wave.spread, result, counts);
  }
  return result;
}
