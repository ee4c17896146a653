#pragma once
// The board as a plain value: eight columns of brick records and the special-brick counters, with the
// rules of play as functions on it. No sprites and no engine: the level scene applies what each rule
// reports to its pictures, and a level checker can copy a Board and play ahead on the copy.
//
// Columns run from the top (element 0, row 0) to the foot (the last element, nearest the player). A hole
// is a record of the empty kind that keeps the bricks below it in their rows; a column never ends in one,
// since below the lowest brick there is no row to keep. Every record carries an id that stays with it
// while it moves, so the scene can find the picture of a record after a rule has moved it.
//
// The phases, in the order play uses them:
//   liftRun            the run a column's foot lifts (removed from the column)
//   transitAllowed     whether a lifted group may travel between two columns
//   land               a dropped group joins a column's foot
//   footMatches        the match test of a landed foot; clearMatchMarks undoes its marks when it fails
//   spread             an explosion through a group, bombs and lightning, ice, metal and cracks
//   markMovers         the records the closing holes will move up, to test again
//   closeHoles         holes close toward the top, except above a crack
//   cascadeWave        the re-test of the movers: every new group breaks in one wave
//   countsAsMove       whether a landing costs a move
//   rowHeight          the row height, a pinned column counting one record less
//   addRow             a new row with its caps and pinned columns
//   liftedGroupOverflows, overflowsAfterLanding   the two losses by height
//   freezeTarget       the brick the boss freezes
//   clearAfterOverflow the second chance: five rows go, a pinned column breaks its lowest rows
//   breakEventOf       the points, goal and counter of a brick whose explosion comes
//   playMove           all of the above for one move, for looking ahead
//   validate           what must hold after every phase
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BrickKinds.h"

struct BoardBrick {
  int kind = 0;
  bool frozen = false;
  int crack = 0;  // hits a cracked brick can still take
  uint32_t id = 0;
  bool visited = false;    // match search mark
  bool exploding = false;  // part of the explosion being prepared
  bool shifted = false;    // moved up under a destroyed brick: tested again for a cascade
};

using BoardColumn = std::vector<BoardBrick>;
// Uniform 32-bit numbers: the board's random stream (scripted in tests and replays).
using DrawNumber = std::function<uint32_t()>;

// How many special bricks random cells and new rows may still make.
struct SpecialCounts {
  int randColor = 1;
  int maxLights = 0, lightsCount = 0;
  int maxBombs = 0, bombsCount = 0;
  int maxSteal = 0, stealCount = 0;  // only metal made at random is counted
};

struct Cell {
  int column = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

// One record an explosion reached, in the order it was reached.
struct BoardHit {
  enum class Outcome : uint8_t {
    Thawed,  // only the ice broke; the brick stays
    Hit,     // a crack took a hit and stays, showing its next picture
    Broke,   // the record is a hole now
  };
  Cell cell;
  uint32_t id = 0;
  int depth = 0;  // the explosion waits longer the further it spread
  Outcome outcome = Outcome::Broke;
  int carried = 0;  // the kind its exploding picture carries (ice, spent crack, or the brick's own)
  int crackLeft = 0;
};

struct BoardSpread {
  std::vector<BoardHit> hits;
  int maxDepth = 0;
};

struct CascadeWave {
  static constexpr int kBonus = 110;
  bool exploded = false;
  Cell start;  // the first brick that started a group
  BoardSpread spread;
  int bonus = 0;  // the wave's points, beside those of its bricks
};

// One column's part of a new row.
struct RowChange {
  bool added = false;     // a new brick went in at the top
  bool usedHole = false;  // a hole above the crack was used up
  // Held records keep their place on screen: from this element (of the column after the row) to the foot;
  // -1 when nothing is held.
  int holdFrom = -1;
};

struct NewRow {
  std::array<RowChange, 8> columns;
};

// A column's part of the second chance.
struct ColumnClearing {
  std::vector<BoardBrick> removedTop;  // taken off the top
  std::vector<uint32_t> thawed;        // lost their ice; still on the board
  std::vector<BoardBrick> broken;      // a pinned column's lowest rows, from the line upward
  bool pinned = false;
  int crack = -1;  // element of the first crack, the same before and after; -1 without one
};

struct BoardClearing {
  std::array<ColumnClearing, 8> columns;
};

// What a brick's explosion is worth when it comes.
struct BreakEvent {
  BreakEffect effect = BreakEffect::None;
  int points = 0;
  int goalColor = -1;
  bool hurtsBoss = false;  // when its colour is one of the boss's
  SpecialCounter counter = SpecialCounter::None;
};

// Special bricks not standing in a column: lifted, in flight, or waiting for their explosion.
struct OffBoardSpecials {
  int lights = 0, bombs = 0, metal = 0;
};

// A whole move played ahead at once, as a checker looks ahead: no time passes, so no row comes between the
// landing and its cascades, and special counters drop as soon as their bricks break.
struct MoveResult {
  bool lifted = false;   // the foot of the column lifted something
  bool refused = false;  // the group could not travel to the target
  bool countsAsMove = false;
  int waves = 0;  // the landing's explosion and every cascade wave after it
  int points = 0;
  std::vector<int> broken;  // the kinds their explosions carried, in order (goals count these)
  bool overflows = false;   // the landing broke nothing and left its column full
};

class Board {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kCapacity = 14;
  static constexpr int kClearedRows = 5;
  // (row step, column step): the first four are the 4-neighbourhood, the first eight the 8-neighbourhood.
  static constexpr std::array<std::array<int, 2>, 9> kDirections = {
      {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {0, 0}}};

  std::array<BoardColumn, kColumns> columns;
  SpecialCounts counts;
  uint32_t nextId = 1;

  // A board from kinds, top first; ids are numbered from 1. Used by checkers and tests.
  static Board fromKinds(const std::vector<std::vector<int>>& kinds);
  BoardBrick makeBrick(int kind);
  // A cell of a level file at the foot of its column: a random cell gets its kind, specials are counted.
  const BoardBrick& placeFileCell(int column, int kind, bool frozen, int crack, const DrawNumber& draw);

  BoardBrick* at(Cell cell);
  const BoardBrick* at(Cell cell) const;
  int height(int column) const;
  // The tallest column, holes included.
  int plainHeight() const;
  int rowHeight() const;
  bool pinned(int column) const;
  // Element of the column's first crack, -1 without one.
  int firstPin(int column) const;
  bool holds(int column, int kind) const;
  int countKind(int kind) const;
  // Where a record stands, if it is on the board.
  std::optional<Cell> find(uint32_t id) const;

  // Lifting and dropping. The foot is the lowest brick: holes below it go first.
  void dropFootHoles(int column);
  std::vector<BoardBrick> liftRun(int column);
  bool transitAllowed(int from, int to, int count) const;
  // The columns from `from` to `to` with no room for `count` more bricks, left to right.
  std::vector<int> blockingColumns(int from, int to, int count) const;
  // The group (former foot first) joins the column; answers the foot's cell.
  Cell land(int column, std::vector<BoardBrick> group);
  // A drop back into its own column that broke nothing costs no move.
  static bool countsAsMove(int fromColumn, int toColumn, bool broke);
  bool liftedGroupOverflows(int column, int liftedCount) const;
  // A landing that broke nothing and left the column full loses the level.
  bool overflowsAfterLanding(int column) const;

  // Matching and explosions.
  bool footMatches(Cell foot);
  bool matchAt(int row, int column, int kind, int& count);
  void clearMatchMarks(int row, int column, int kind);
  // `depth`: how far from its start the explosion already is.
  BoardSpread spread(Cell from, int kind, int depth = 0);
  void markMovers();
  // Answers the ids that moved to another row.
  std::vector<uint32_t> closeHoles();
  CascadeWave cascadeWave();
  static BreakEvent breakEventOf(int carriedKind);

  // Gravity and new rows.
  NewRow addRow(const DrawNumber& draw);
  int newRowKind(int column, const DrawNumber& draw);
  // A random cell of a level file, with the bricks already placed above it in its column.
  int randomCellKind(bool frozen, const BoardColumn& above, const DrawNumber& draw);

  // Special bricks.
  std::optional<Cell> freezeTarget(const std::vector<int>& bossColors, const DrawNumber& draw) const;
  BoardClearing clearAfterOverflow();

  // Lift at `from`, drop at `to`, and settle every wave. A refused or empty lift leaves the board as it was.
  MoveResult playMove(int from, int to);

  // Problems with the value, empty when it is sound. `holesClosed`: holes may stand only directly above a
  // crack; `maxHeight`: the tallest a column may be now; `elsewhere`: specials the counters still count.
  std::vector<std::string> validate(bool holesClosed, int maxHeight = kCapacity,
                                    OffBoardSpecials elsewhere = {}) const;

 private:
  void spreadFrom(int row, int column, int kind, int depth, BoardSpread& out);
};
