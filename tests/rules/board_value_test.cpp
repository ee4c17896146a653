// The board's rules on plain Board values: no scene, no engine, no sprites. Each table drives one phase
// through the kind table, the way a level checker would look ahead.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "board/Board.h"

namespace {

// Columns top first, bricks separated by spaces: "1" a red, "1f" a frozen red, "9c2" a crack with 2 hits
// left, "11" a hole.
Board boardOf(const std::vector<std::string>& columns) {
  Board board;
  for (size_t c = 0; c < columns.size(); ++c) {
    std::istringstream words(columns[c]);
    for (std::string word; words >> word;) {
      // std::stoi stops at the first character that is not a digit, so "1f" gives kind 1 and "9c2"
      // gives kind 9; the two lines below pick up the suffixes. A word that does not start with a
      // number throws.
      BoardBrick brick = board.makeBrick(std::stoi(word));
      brick.frozen = word.find('f') != std::string::npos;
      // The same rule lets suffixes be combined: in "9c1f" the text after the 'c' is "1f", which
      // reads as 1 hit left, while the 'f' has already set frozen.
      if (size_t at = word.find('c'); at != std::string::npos) brick.crack = std::stoi(word.substr(at + 1));
      // Appending makes the last word the foot, the end that liftRun takes from and land adds to.
      board.columns[c].push_back(brick);
    }
  }
  return board;
}

// Only the kind is kept, so a frozen red and a plain red both come out as 1. Tests that care about
// ice or cracks must look at the brick itself.
std::vector<int> kinds(const BoardColumn& column) {
  std::vector<int> out;
  for (const BoardBrick& brick : column) out.push_back(brick.kind);
  return out;
}

// A scripted random stream; once the script runs out it answers 0.
DrawNumber scripted(std::vector<uint32_t> numbers) {
  // The queue sits behind a shared pointer so that copies of the returned callable go on through
  // one script instead of each starting afresh. It also lets the lambda, which is not mutable, pop
  // from the queue.
  auto left = std::make_shared<std::deque<uint32_t>>(numbers.begin(), numbers.end());
  return [left] {
    // Spelled as uint32_t because the lambda's return type is deduced: a plain 0 would be an int
    // and clash with the other return.
    if (left->empty()) return uint32_t{0};
    const uint32_t n = left->front();
    left->pop_front();
    return n;
  };
}

TEST(BoardLift, TheFootLiftsItsRunAndNothingElse) {
  struct Case {
    const char* name;
    std::string column;
    std::vector<int> lifted;  // former foot first
    // Top first, unlike the lifted list. Checking both sides shows a brick that is lost or doubled
    // as well as one lifted by mistake.
    std::vector<int> left;
  };
  for (const Case& c : std::vector<Case>{
           {"a run of three reds", "2 1 1 1", {1, 1, 1}, {2}},
           {"a run stops at a frozen brick", "1 1f 1 1", {1, 1}, {1, 1}},
           {"a frozen foot lifts nothing", "1 1f", {}, {1, 1}},
           {"a frozen bomb foot lifts nothing", "1 10f", {}, {1, 10}},
           {"a bomb goes alone", "10 10", {10}, {10}},
           {"lightning goes alone", "7 7", {7}, {7}},
           {"a metal foot lifts nothing", "1 8", {}, {1, 8}},
           {"a cracked foot lifts nothing", "1 9c1", {}, {1, 9}},
           {"holes at the foot give way to the run above them", "2 1 1 11 11", {1, 1}, {2}},
           {"a hole the run stood under goes with it", "1 11 2", {2}, {1}},
           {"holes over a frozen foot go and nothing lifts", "1f 11", {}, {1}},
           {"an empty column lifts nothing", "", {}, {}},
       }) {
    // A fresh board for each case, since liftRun takes the bricks out of the column.
    Board board = boardOf({c.column});
    EXPECT_EQ(kinds(board.liftRun(0)), c.lifted) << c.name;
    EXPECT_EQ(kinds(board.columns[0]), c.left) << c.name;
  }
}

TEST(BoardLift, AGroupTravelsOnlyPastColumnsWithRoom) {
  const std::string thirteen = "1 2 1 2 1 2 1 2 1 2 1 2 1";
  const std::string eleven = "1 2 1 2 1 2 1 2 1 2 1";
  const Board board = boardOf({"", "", eleven, thirteen});
  // The arguments are the column left, the column aimed at and the size of the group. A column may
  // hold 14 records: 11 + 3 = 14 passes, 11 + 4 = 15 does not, and 13 + 2 = 15 fails in the target
  // itself.
  EXPECT_TRUE(board.transitAllowed(3, 3, 5)) << "back into its own column is always allowed";
  EXPECT_TRUE(board.transitAllowed(0, 2, 3)) << "11 + 3 fits exactly";
  EXPECT_FALSE(board.transitAllowed(0, 2, 4));
  EXPECT_FALSE(board.transitAllowed(0, 3, 2)) << "the target itself is too full";
  // Column 1 is empty and column 2 would reach only 11 + 2 = 13, so the refusal can come only from
  // column 3, where 13 + 2 = 15.
  EXPECT_FALSE(board.transitAllowed(4, 1, 2)) << "a column on the way is too full";
}

TEST(BoardLift, LandingKeepsTheGroupsOrderAndTheOverflowRules) {
  Board board = boardOf({"3 2 2", "1 2 1 2 1 2 1 2 1 2 1", "9c0 1 2 1 2 1 2 1 2 1 2 1"});
  std::vector<BoardBrick> group = board.liftRun(0);
  ASSERT_EQ(group.size(), 2u);
  group.front().kind = 4;  // tell the former foot apart
  const Cell foot = board.land(1, group);
  // Column 1 held 11 records and gets 2 more, so the new foot is row 12, counted from 0 at the
  // top.
  EXPECT_EQ(foot, (Cell{1, 12}));
  EXPECT_EQ(board.columns[1].back().kind, 4) << "the former foot becomes the new foot";
  EXPECT_TRUE(board.liftedGroupOverflows(1, 1)) << "13 + 1 reaches the line";
  EXPECT_FALSE(board.liftedGroupOverflows(0, 3)) << "1 + 3";
  // Column 2 has 12 records, and 12 + 3 = 15 would be over the line; the crack at its top is what
  // makes the answer false.
  EXPECT_FALSE(board.liftedGroupOverflows(2, 3)) << "a pinned column never overflows under a lifted group";
  board.land(1, {board.makeBrick(1)});
  EXPECT_TRUE(board.overflowsAfterLanding(1));
  // The two holes hang below the only brick. The group takes row 1, directly under that brick, and
  // not row 3 after the holes.
  Board holes = boardOf({"2 11 11"});
  EXPECT_EQ(holes.land(0, {holes.makeBrick(3)}), (Cell{0, 1})) << "a group lands under the lowest brick";
  EXPECT_FALSE(Board::countsAsMove(3, 3, false)) << "back into its own column without a break";
  EXPECT_TRUE(Board::countsAsMove(3, 3, true));
  EXPECT_TRUE(Board::countsAsMove(3, 4, false));
}

TEST(BoardMatch, TheFootMatchesByItsKindsRule) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    // Column first, then row from the top. In the corner case the foot {1, 2} reaches {1, 1}, then
    // {0, 1} and {0, 0}, which makes four touching reds.
    Cell foot;
    bool matches;
  };
  for (const Case& c : std::vector<Case>{
           {"four in a column", {"2 1 1 1 1"}, {0, 4}, true},
           {"three are not enough", {"2 1 1 1"}, {0, 3}, false},
           {"four round a corner", {"1 1", "2 1 1"}, {1, 2}, true},
           {"diagonals do not touch", {"1 2", "2 1", "1 2", "2 1"}, {3, 1}, false},
           {"a frozen brick counts for its colour", {"1f 1 1 1"}, {0, 3}, true},
           {"a bomb always breaks", {"10"}, {0, 0}, true},
           {"lightning alone in its column stays", {"7"}, {0, 0}, false},
           {"lightning under another record breaks", {"2 7"}, {0, 1}, true},
       }) {
    Board board = boardOf(c.columns);
    EXPECT_EQ(board.footMatches(c.foot), c.matches) << c.name;
  }
}

TEST(BoardMatch, AFailedTestLeavesNoMarks) {
  Board board = boardOf({"1 1 1"});
  ASSERT_FALSE(board.footMatches({0, 2}));
  // The marks are looked at after this call, so the loop below covers the failed test and the
  // clearing together.
  board.clearMatchMarks(2, 0, 1);
  for (const BoardBrick& brick : board.columns[0]) EXPECT_FALSE(brick.visited);
  EXPECT_FALSE(board.footMatches({0, 2})) << "the same test again gives the same answer";
}

struct SpreadCase {
  const char* name;
  std::vector<std::string> columns;
  Cell from;
  int kind;
  std::vector<std::string> after;  // kinds left, top first, per column given
  // One entry per hit, in the order spread reports them, in step with carried. The tables
  // therefore fix the order of the spread too, and a change in the order neighbours are visited
  // fails here even when the same bricks break.
  std::vector<BoardHit::Outcome> outcomes;
  // The kind a hit reports, which need not be the brick's own: a thaw gives 6 whatever was under
  // the ice, a crack that survives gives 9, and one that breaks on its last hit gives 20.
  std::vector<int> carried;
};

// The counterpart of kinds as text, so a failed comparison prints a whole column in one readable
// line. Ice and hits left are not shown here either.
std::string kindsText(const BoardColumn& column) {
  std::string out;
  for (const BoardBrick& brick : column) out += (out.empty() ? "" : " ") + std::to_string(brick.kind);
  return out;
}

// A broken brick turns into a hole, kind 11, in its own place; nothing moves until closeHoles. In
// "1 1f 1 1" set off at row 3, rows 3 and 2 break, row 1 loses its ice and stays as a red, and row
// 0 still breaks because the spread went on through the thawed brick. For the bomb at {1, 1} the
// carried list 10, 5, 8, 3, 4, 2 reads: itself, right, left, above, then upper right and upper
// left.
TEST(BoardMatch, AnExplosionSpreadsThroughItsGroupBlastsIceAndCracks) {
  using O = BoardHit::Outcome;
  for (const SpreadCase& c : std::vector<SpreadCase>{
           {"a group of four breaks",
            {"2 1 1 1 1"},
            {0, 4},
            1,
            {"2 11 11 11 11"},
            {O::Broke, O::Broke, O::Broke, O::Broke},
            {1, 1, 1, 1}},
           {"a frozen brick only thaws and the spread goes on through it",
            {"1 1f 1 1"},
            {0, 3},
            1,
            {"11 1 11 11"},
            {O::Broke, O::Broke, O::Thawed, O::Broke},
            {1, 1, 6, 1}},
           {"a crack takes a hit and stops the spread",
            {"1 9c1 1 1 1 1"},
            {0, 5},
            1,
            {"1 9 11 11 11 11"},
            {O::Broke, O::Broke, O::Broke, O::Broke, O::Hit},
            {1, 1, 1, 1, 9}},
           {"a crack at its last hit breaks as a spent crack",
            {"9c0 1 1 1 1"},
            {0, 4},
            1,
            {"11 11 11 11 11"},
            {O::Broke, O::Broke, O::Broke, O::Broke, O::Broke},
            {1, 1, 1, 1, 20}},
           {"metal beside a colour group stays",
            {"8 1 1 1 1"},
            {0, 4},
            1,
            {"8 11 11 11 11"},
            {O::Broke, O::Broke, O::Broke, O::Broke},
            {1, 1, 1, 1}},
           {"a bomb takes its eight neighbours, diagonals and metal too",
            {"2 8", "3 10", "4 5"},
            {1, 1},
            10,
            {"11 11", "11 11", "11 11"},
            {O::Broke, O::Broke, O::Broke, O::Broke, O::Broke, O::Broke},
            {10, 5, 8, 3, 4, 2}},
           {"a frozen bomb in a blast only thaws, and its blast goes on to its neighbours",
            {"2 4", "10f 10", "3 5"},
            {1, 1},
            10,
            {"11 11", "10 11", "11 11"},
            {O::Broke, O::Broke, O::Broke, O::Thawed, O::Broke, O::Broke},
            {10, 5, 4, 6, 3, 2}},
           {"lightning sweeps its column",
            {"1", "2 3 9c0 4 7"},
            {1, 4},
            7,
            {"1", "11 11 11 11 11"},
            {O::Broke, O::Broke, O::Broke, O::Broke, O::Broke},
            {7, 4, 20, 3, 2}},
       }) {
    Board board = boardOf(c.columns);
    const BoardSpread spread = board.spread(c.from, c.kind);
    // Only the columns a case lists are compared.
    for (size_t col = 0; col < c.after.size(); ++col)
      EXPECT_EQ(kindsText(board.columns[col]), c.after[col]) << c.name;
    std::vector<O> outcomes;
    std::vector<int> carried;
    for (const BoardHit& hit : spread.hits) {
      outcomes.push_back(hit.outcome);
      carried.push_back(hit.carried);
    }
    EXPECT_EQ(outcomes, c.outcomes) << c.name;
    EXPECT_EQ(carried, c.carried) << c.name;
  }
}

TEST(BoardMatch, TheDelayGrowsAlongTheLightningSweep) {
  // Each brick the sweep takes sweeps on from itself, so the delay grows by two a row upward.
  Board board = boardOf({"1 2 3 7"});
  const BoardSpread spread = board.spread({0, 3}, BrickKind::kLightning);
  std::vector<int> depths;
  for (const BoardHit& hit : spread.hits) depths.push_back(hit.depth);
  EXPECT_EQ(depths, (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(spread.maxDepth, 6);
}

TEST(BoardGravity, HolesCloseTowardTheTopButGatherAboveACrack) {
  // red, hole, blue, hole, cracked, hole, green
  Board board = boardOf({"1 11 2 11 9c1 11 3", "1 11 11 2"});
  // Ids are taken before anything moves. closeHoles changes the rows, so afterwards an id is the
  // one way to tell which brick went where.
  const uint32_t blue = board.columns[0][2].id, green = board.columns[0][6].id, red = board.columns[1][0].id;
  // Must come before closeHoles: a mover is known by the hole above it, and those holes are gone
  // once the column has closed.
  board.markMovers();
  EXPECT_TRUE(board.columns[0][2].shifted) << "the blue moves up";
  EXPECT_FALSE(board.columns[0][4].shifted) << "the crack keeps its row";
  EXPECT_TRUE(board.columns[0][6].shifted);
  EXPECT_FALSE(board.columns[1][0].shifted);
  const std::vector<uint32_t> moved = board.closeHoles();
  // Above the crack the blue rises from row 2 to row 1, and the two holes gather in rows 2 and 3,
  // so the crack stays in row 4. The hole below the crack disappears, and the green rises from row
  // 6 to row 5. Without a crack, as in column 1, no hole remains.
  EXPECT_EQ(kindsText(board.columns[0]), "1 2 11 11 9 3");
  EXPECT_EQ(kindsText(board.columns[1]), "1 2");
  EXPECT_EQ(board.find(green), (Cell{0, 5}));
  EXPECT_NE(std::find(moved.begin(), moved.end(), blue), moved.end());
  EXPECT_EQ(std::find(moved.begin(), moved.end(), red), moved.end()) << "the top brick did not move";
}

TEST(BoardGravity, MoversThatMeetTheirColourBreakInOneWave) {
  // Breaking the blue brings the reds below it up against the reds above.
  Board board = boardOf({"1 1 2 1 1", "3 3 3 2"});
  // spread does not ask for four of a colour, that is the work of footMatches; here it simply
  // breaks the brick it is pointed at.
  BoardSpread first = board.spread({0, 2}, BrickKind::kBlue);
  EXPECT_EQ(first.hits.size(), 1u) << "a single blue breaks only when set off";
  board.markMovers();
  board.closeHoles();
  const CascadeWave wave = board.cascadeWave();
  ASSERT_TRUE(wave.exploded);
  // Column 0 is now four reds. The two upper ones never moved, so the wave starts at row 2, the
  // topmost mover.
  EXPECT_EQ(wave.start, (Cell{0, 2}));
  EXPECT_EQ(wave.spread.hits.size(), 4u);
  EXPECT_EQ(wave.bonus, 110);
  EXPECT_FALSE(board.cascadeWave().exploded) << "the movers were tested once";
}

TEST(BoardGravity, RowHeightCountsAPinnedColumnOneRecordLess) {
  // The pinned column has 4 records but counts as 4 - 1 = 3, level with the plain column of 3.
  // plainHeight leaves out that rule and gives 4.
  EXPECT_EQ(boardOf({"1 2 3", "9c1 1 2 3"}).rowHeight(), 3);
  EXPECT_EQ(boardOf({"1 2 3", "9c1 1 2 3"}).plainHeight(), 4);
}

TEST(BoardGravity, ANewRowPushesEveryColumnButThePinnedOnes) {
  Board board = boardOf({"1", "11 9c1 2", "9c1 2", "3 9c0"});
  board.counts.randColor = 5;
  // The empty script answers 0 to every draw, so each colour comes out as 1 + 0 % 5 = 1.
  const NewRow row = board.addRow(scripted({}));
  EXPECT_EQ(kindsText(board.columns[0]), "1 1") << "a colour drawn with 0";
  EXPECT_TRUE(row.columns[0].added);
  EXPECT_EQ(kindsText(board.columns[1]), "1 9 2") << "the hole above the crack is used up";
  EXPECT_TRUE(row.columns[1].usedHole);
  // holdFrom is the first row that stays where it is, here the row of the crack. In column 2, with
  // the crack at the top, it is 0 and the whole column stays.
  EXPECT_EQ(row.columns[1].holdFrom, 1) << "the crack and what hangs below it keep their place";
  EXPECT_EQ(kindsText(board.columns[2]), "9 2") << "a crack at the top holds its column";
  EXPECT_FALSE(row.columns[2].added);
  EXPECT_EQ(row.columns[2].holdFrom, 0);
  EXPECT_EQ(kindsText(board.columns[3]), "3 9") << "no hole above the crack: no change";
  EXPECT_EQ(kindsText(board.columns[4]), "1") << "an empty column gets its first brick";
}

TEST(BoardGravity, NewRowBricksKeepTheirCapsAndNeverPutABlastAboveMetal) {
  struct Case {
    const char* name;
    std::string column;
    // In order: randColor, then a cap and a running count each for lightning, bombs and metal. {5,
    // 0, 0, 1, 1, 0, 0} means five colours, no lightning, and the one allowed bomb already
    // standing.
    SpecialCounts counts;
    // A special with no room under its cap uses up no number, and that decides which draw serves
    // which roll. With the bomb at its cap, the 3 goes straight to the colour: 1 + 3 % 5 = 4. In
    // the last case 0 passes the bomb roll, metal with a cap of 0 draws nothing, and 2 gives 1 + 2
    // % 5 = 3.
    std::vector<uint32_t> draws;
    int kind;
  };
  for (const Case& c : std::vector<Case>{
           {"a bomb on a passed roll", "1", {5, 0, 0, 1, 0, 0, 0}, {0}, BrickKind::kBomb},
           {"no bomb at its cap", "1", {5, 0, 0, 1, 1, 0, 0}, {3}, 4},
           {"lightning after a failed bomb roll", "1", {5, 1, 0, 1, 0, 0, 0}, {99, 0}, BrickKind::kLightning},
           {"a passed bomb roll over metal goes to the metal roll",
            "8",
            {5, 0, 0, 1, 0, 1, 0},
            {0, 0},
            BrickKind::kMetal},
           {"over metal without metal left: a colour", "8", {5, 0, 0, 1, 0, 0, 0}, {0, 2}, 3},
       }) {
    Board board = boardOf({c.column});
    board.counts = c.counts;
    EXPECT_EQ(board.newRowKind(0, scripted(c.draws)), c.kind) << c.name;
  }
}

TEST(BoardGravity, ARandomFileCellNeverMakesMetalBelowABlast) {
  Board board;
  // Three colours, one bomb and one metal allowed, none standing yet. The calls below share this
  // board and build on each other, so their order matters: the first uses up the only bomb.
  board.counts = {3, 0, 0, 1, 0, 1, 0};
  EXPECT_EQ(board.placeFileCell(0, BrickKind::kBomb, false, 0, scripted({})).kind, BrickKind::kBomb);
  EXPECT_EQ(board.counts.bombsCount, 1) << "a bomb from the file counts against its cap";
  // The bomb cap is full; the metal roll passes but a bomb stands above: a colour, 1 + 5 % 3.
  EXPECT_EQ(board.placeFileCell(0, BrickKind::kRandom, false, 0, scripted({0, 5})).kind, 3);
  // The same roll of 0 that failed to give metal in column 0 gives it here, because no bomb stands
  // above in this column.
  EXPECT_EQ(board.placeFileCell(1, BrickKind::kRandom, false, 0, scripted({0})).kind, BrickKind::kMetal);
  // The single draw goes to the colour at once: 1 + 1 % 3 = 2.
  EXPECT_EQ(board.placeFileCell(2, BrickKind::kRandom, true, 0, scripted({1})).kind, 2)
      << "a frozen random cell is always a colour";
}

TEST(BoardSpecials, TheFreezeTargetIsAnUnfrozenBrickOfABossColour) {
  // Boss colours count from 0, one below the brick kind, so {1} asks for kind 2. Column 0 has one
  // at row 1; the one in column 1 is frozen and must be passed over.
  const Board board = boardOf({"1 2", "2f 3"});
  for (uint32_t first : {0u, 1u, 2u, 7u}) {
    const std::optional<Cell> target = board.freezeTarget({1}, scripted({first, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(target) << first;
    EXPECT_EQ(*target, (Cell{0, 1})) << "the only unfrozen blue, whatever the order";
  }
  EXPECT_FALSE(boardOf({"1 2f", "2f 3"}).freezeTarget({1}, scripted({})))
      << "every brick of the boss colour is frozen already";
}

TEST(BoardSpecials, TheClearingTakesFiveRowsAndBreaksAPinnedColumnsLowestRows) {
  const std::string fourteen = "1 2 3 4 5 1 2 3 4 5 1 2 3 4";
  Board board = boardOf({fourteen, "1 2 9c1 1 2 3 4 5 10 2 3 4 7", "9c0 1", "1 2f 3 8 7 3"});
  // The running counts agree with the columns: two lightnings, one bomb and one metal. What is
  // left after the clearing then tells exactly which specials it took off.
  board.counts = {5, 1, 2, 1, 1, 1, 1};
  const BoardClearing clearing = board.clearAfterOverflow();
  // 14 records less five rows leaves 9, and the pinned column 1 is cut to the same 9.
  EXPECT_EQ(board.height(0), 9);
  EXPECT_EQ(kindsText(board.columns[1]), "11 11 9 1 2 3 4 5 10")
      << "two holes take the places above the crack; rows 9 to 12 break";
  EXPECT_EQ(clearing.columns[1].broken.size(), 4u);
  EXPECT_EQ(kindsText(board.columns[2]), "9 1") << "a crack at the top keeps its element";
  // Six records less the top five leaves the last 3.
  EXPECT_EQ(kindsText(board.columns[3]), "3") << "a short column keeps only what lies below five rows";
  EXPECT_FALSE(board.columns[3].front().frozen);
  EXPECT_EQ(clearing.columns[3].removedTop.size(), 5u);
  // Taken off: the lightning and metal of column 3, the lightning of column 1's foot; the bomb stays.
  EXPECT_EQ(board.counts.lightsCount, 0);
  EXPECT_EQ(board.counts.stealCount, 0);
  EXPECT_EQ(board.counts.bombsCount, 1);
}

TEST(BoardMatch, EachBrokenKindReportsItsPointsGoalAndCounter) {
  struct Case {
    // The carried kind of a BoardHit, not the kind standing on the board. That is why ice and the
    // spent crack have rows of their own.
    int carried;
    BreakEffect effect;
    int points;
    // Colours count from 0, so red, kind 1, reports 0; -1 means the break serves no goal. A crack
    // that is merely hit reports -1, and only the spent one counts toward the crack goal.
    int goal;
    SpecialCounter counter;
  };
  for (const Case& c : std::vector<Case>{
           {BrickKind::kRed, BreakEffect::ColorBurst, 10, 0, SpecialCounter::None},
           {BrickKind::kYellow, BreakEffect::ColorBurst, 10, 4, SpecialCounter::None},
           {BrickKind::kIce, BreakEffect::WhiteShards, 0, -1, SpecialCounter::None},
           {BrickKind::kLightning, BreakEffect::Lightning, 0, -1, SpecialCounter::Lights},
           {BrickKind::kMetal, BreakEffect::GreyShards, 0, -1, SpecialCounter::Metal},
           {BrickKind::kCracked, BreakEffect::GreyShards, 0, -1, SpecialCounter::None},
           {BrickKind::kBomb, BreakEffect::Bomb, 0, -1, SpecialCounter::Bombs},
           {BrickKind::kSpentCracked, BreakEffect::WhiteShards, 0, BrickKind::kCrackGoalColor,
            SpecialCounter::None},
       }) {
    const BreakEvent event = Board::breakEventOf(c.carried);
    EXPECT_EQ(event.effect, c.effect) << c.carried;
    EXPECT_EQ(event.points, c.points) << c.carried;
    EXPECT_EQ(event.goalColor, c.goal) << c.carried;
    EXPECT_EQ(event.counter, c.counter) << c.carried;
  }
}

TEST(BoardValue, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    // Bombs must be counted exactly, but metal is a problem only when more is counted than stands:
    // the case with frozen specials holds a metal brick against a count of 0 and is still sound.
    SpecialCounts counts;
    // True when the board should already have settled. Even then holes directly above a crack are
    // sound, as in "1 11 9c1 2", since closeHoles leaves them there.
    bool holesClosed;
    const char* problem;  // a piece of the first problem, or "" for a sound board
  };
  for (const Case& c : std::vector<Case>{
           {"sound", {"1 11 9c1 2", "10"}, {5, 0, 0, 1, 1, 0, 0}, true, ""},
           {"a hole where none may stand", {"1 11 2"}, {}, true, "a hole"},
           {"holes may stand before they close", {"1 11 2"}, {}, false, ""},
           {"frozen specials", {"8f 7f 10f 9c1f"}, {5, 1, 1, 1, 1, 0, 0}, true, ""},
           {"a frozen hole", {"1 11f 2"}, {}, false, "a frozen hole"},
           {"a hole at the foot", {"1 2 11"}, {}, false, "column 0 row 2: a hole at the foot"},
           {"a bomb the counter missed", {"10"}, {}, false, "bombs counted 0, standing 1"},
           {"more metal counted than stands", {"1"}, {5, 0, 0, 0, 0, 1, 1}, false, "metal counted 1"},
           {"fifteen records", {"1 2 1 2 1 2 1 2 1 2 1 2 1 2 1"}, {}, false, "holds 15 records"},
       }) {
    Board board = boardOf(c.columns);
    // boardOf does not count the specials it places, so each case gives the counts itself.
    board.counts = c.counts;
    const std::vector<std::string> problems = board.validate(c.holesClosed);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
    } else {
      ASSERT_FALSE(problems.empty()) << c.name;
      // Only the first problem is compared, so the order in which validate reports them matters
      // when a board has several.
      EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.name << ": " << problems.front();
    }
  }
  Board twins = boardOf({"1 2"});
  // makeBrick hands out distinct ids, so a shared one has to be forced by hand.
  twins.columns[0][1].id = twins.columns[0][0].id;
  EXPECT_EQ(twins.validate(false), std::vector<std::string>{"two records share an id"});
}

TEST(BoardValue, AMoveIsPlayedAheadWithItsCascade) {
  // The blue lands under column 0 and breaks with the blues of column 1; the reds below them rise and meet
  // column 0's reds.
  Board board = boardOf({"1 1 2", "3 2 2 1 1", "2"});
  const MoveResult move = board.playMove(2, 0);
  EXPECT_TRUE(move.lifted);
  EXPECT_TRUE(move.countsAsMove);
  // The break set off by the landing is the first wave and the reds are the second. The bonus is
  // paid once, for the second wave alone.
  EXPECT_EQ(move.waves, 2);
  EXPECT_EQ(move.points, 8 * 10 + CascadeWave::kBonus);
  EXPECT_EQ(move.broken, (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1}));
  EXPECT_EQ(kindsText(board.columns[0]), "");
  EXPECT_EQ(kindsText(board.columns[1]), "3");
  EXPECT_TRUE(board.validate(true).empty());

  Board full = boardOf({"1 2 1 2 1 2 1 2 1 2 1 2 1 2", "3"});
  const Board before = full;
  // 14 + 1 = 15 records do not fit, so the group may not enter the column at all.
  EXPECT_TRUE(full.playMove(1, 0).refused);
  EXPECT_EQ(kindsText(full.columns[1]), kindsText(before.columns[1])) << "a refused move changes nothing";
  EXPECT_FALSE(boardOf({"8"}).playMove(0, 1).lifted);
  Board last = boardOf({"1 2 1 2 1 2 1 2 1 2 1 2 1", "3"});
  // Here 13 + 1 = 14 fits, so the move is played and not refused, but the landed column has
  // reached the line.
  EXPECT_TRUE(last.playMove(1, 0).overflows);
}

TEST(BoardValue, ACopyPlaysAheadWithoutTouchingTheOriginal) {
  const Board original = Board::fromKinds({{2, 1, 1, 1}, {1}});
  EXPECT_TRUE(original.validate(true).empty()) << "ids numbered apart";
  Board ahead = original;
  // The lift is evaluated first, as the argument of land. Column 0 becomes "2 1 1 1 1", with its
  // foot at row 4.
  ahead.land(0, ahead.liftRun(1));
  ASSERT_TRUE(ahead.footMatches({0, 4}));
  // footMatches only answers the question; this call does the breaking. Marking and closing have
  // to follow in that order, as in a real move.
  ahead.spread({0, 4}, BrickKind::kRed);
  ahead.markMovers();
  ahead.closeHoles();
  EXPECT_EQ(kindsText(ahead.columns[0]), "2");
  EXPECT_EQ(kindsText(original.columns[0]), "2 1 1 1");
  EXPECT_EQ(kindsText(original.columns[1]), "1");
}

}  // namespace
