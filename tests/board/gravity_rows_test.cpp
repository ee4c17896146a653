// Holes closing, sprites settling, new rows on the timer with the bar and the platform glow, overflow.
#include "board/lift_scenario.h"
#include "engine/Sprite.h"

namespace {

using GravityTest = BoardScenarioTest;

// Each case reads the column right after removeNoColor, with no step between, so the records
// themselves are rearranged at once. In "1 11 2 11 9c1 11 3" the holes of rows 1 and 3 gather on
// the crack as rows 2 and 3, and the hole below the crack is dropped: seven records become six.
TEST_F(GravityTest, HolesCloseTowardTheTopExceptAboveACrack) {
  struct Case {
    const char* name;
    std::string column;
    std::vector<int> after;
  };
  const std::vector<Case> cases = {
      {"no crack: every hole goes", "1 11 2 11 11 3", {1, 2, 3}},
      {"holes above a crack gather on it", "1 11 2 11 9c1 11 3", {1, 2, 11, 11, 9, 3}},
      {"holes below the last crack go", "9c0 11 11 4", {9, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column});
    layer->board().removeNoColor();
    EXPECT_EQ(kinds(0), c.after);
  }
}

TEST_F(GravityTest, ClosedHolesSettleAfterTheWavesDelay) {
  openColumns({"1 11 2"});
  // Taken before the hole goes: afterwards the column has two records and index 2 would be past
  // its end.
  eng::Sprite* foot = layer->board().columns()[0][2]->sprite;
  layer->board().removeNoColor();
  // The records have closed up already, but the sprites wait 0.5 s. At 0.45 s the foot must still
  // be drawn at row 2; by 0.65 s it has waited and moved up to row 1.
  layer->board().refreshBlockPosition(0.5f);
  advance(0.45f);
  EXPECT_EQ(foot->getPosition(), layer->cellPosition(0, 2)) << "still waiting";
  advance(0.2f);
  EXPECT_EQ(foot->getPosition(), layer->cellPosition(0, 1));
}

TEST_F(GravityTest, ARowComesAtTheFirstTickThatReachesTheInterval) {
  eng::setRandomSource(eng::RandomStream::Board, [] { return 1u; });  // red bricks, no special roll
  openColumns({"2", "3"}, {.rowTime = 10});
  const float width = layer->board().rowTimerBar()->getContentSize().width;
  const float topRowY = layer->cellPosition(0, 0).y;
  // 9.5 s lies inside the last second of the 10 s interval: the bar is full but no row has come.
  // Another 0.6 s makes 10.1 s, just past the interval.
  advance(9.5f);
  EXPECT_EQ(kinds(0), (std::vector<int>{2}));
  EXPECT_NEAR(layer->board().rowTimerBar()->getScaleX() * width, 573, 0.5)
      << "full one second before the row";
  advance(0.6f);
  EXPECT_EQ(kinds(0), (std::vector<int>{2, 2}));
  EXPECT_EQ(kinds(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(kinds(5), (std::vector<int>{2}));
  // The board node slides when a row comes, so a place on screen is the sprite's y plus the node's
  // y. The 0.5 s lets that slide end, and the old top brick is now record 1.
  advance(0.5f);
  EXPECT_EQ(
      layer->board().columns()[0][1]->sprite->getPosition().y + layer->board().boardNode()->getPosition().y,
      topRowY - 50)
      << "the old top row moved one row toward the player on screen";
}

TEST_F(GravityTest, OverflowByANewRow) {
  const std::string thirteen = "1 2 1 2 1 2 1 2 1 2 1 2 1";
  struct Case {
    const char* name;
    std::string tallest;
    bool rowAdded;
  };
  for (Case c : {Case{"twelve: the row comes", "1 2 1 2 1 2 1 2 1 2 1 2", true},
                 Case{"thirteen: the row comes and the level is lost", thirteen, true},
                 Case{"fourteen: no row", thirteen + " 2", false}}) {
    SCOPED_TRACE(c.name);
    openColumns({c.tallest});
    const size_t before = layer->board().columns()[0].size();
    layer->board().addOneRow();
    EXPECT_EQ(layer->board().columns()[0].size(), before + (c.rowAdded ? 1 : 0));
    // The row that makes 14 is still put in and loses the level; a column already at 14 takes no
    // brick and the level is lost too. The flags are set inside addOneRow, as no time passes
    // before they are read.
    const bool lost = before >= 13;
    EXPECT_EQ(layer->flow().levelLost(), lost);
    EXPECT_EQ(layer->flow().overflowed(), lost);
    EXPECT_EQ(layer->flow().playStopped(), lost);
  }
}

// The limit of 14 counts the new brick as well: 11 + 1 + 3 lifted is 15 and loses, 10 + 1 + 3 is
// 14 and still fits. Column 2 starts empty and stays empty on a loss, so the check comes before
// the row is put in.
TEST_F(GravityTest, ALiftedGroupThatWouldNoLongerFitLosesTheLevel) {
  struct Case {
    const char* name;
    std::string under;
    bool lost;
  };
  for (Case c :
       {Case{"over eleven", "3 4 3 4 3 4 3 4 3 4 3", true}, Case{"over ten", "3 4 3 4 3 4 3 4 3 4", false}}) {
    SCOPED_TRACE(c.name);
    openColumns({"2 1 1 1", c.under});
    press(0);
    drag(1);
    advance(0.2f);  // the group is under column 1 now
    ASSERT_EQ(layer->board().tapBricks().size(), 3u);
    const int wrong = played("wrong.mp3");
    layer->board().addOneRow();
    EXPECT_EQ(layer->flow().levelLost(), c.lost);
    EXPECT_EQ(played("wrong.mp3"), wrong + (c.lost ? 1 : 0));
    EXPECT_EQ(layer->board().columns()[2].size(), c.lost ? 0u : 1u);
  }
}

// Column 1 keeps seven records throughout: each new brick on top costs one of the two holes over
// the crack, and with both gone the third row leaves it alone.
TEST_F(GravityTest, ACrackPinsItsColumnAndRowsUseUpTheHolesAboveIt) {
  eng::setRandomSource(eng::RandomStream::Board, [] { return 1u; });  // new bricks are blue
  openColumns({"9c2 1", "1 3 4 11 11 9c1 5"});
  std::vector<std::vector<int>> column1;
  for (int row = 0; row < 3; ++row) {
    layer->board().addOneRow();
    column1.push_back(kinds(1));
    EXPECT_EQ(kinds(0), (std::vector<int>{9, 1})) << "a crack at the top takes no bricks";
  }
  EXPECT_EQ(column1[0], (std::vector<int>{2, 1, 3, 4, 11, 9, 5})) << "one hole used up";
  EXPECT_EQ(column1[1], (std::vector<int>{2, 2, 1, 3, 4, 9, 5})) << "the second hole used up";
  EXPECT_EQ(column1[2], column1[1]) << "no hole left: the column stays as it is";
}

TEST_F(GravityTest, NewRowsNeverPutABlastBrickAboveMetal) {
  eng::setRandomSource(eng::RandomStream::Board, [] { return 0u; });  // every roll passes
  openColumns({"8", "2"}, {.maxBombs = 10, .maxLights = 10, .maxSteal = 10});
  layer->board().addOneRow();
  EXPECT_EQ(kinds(0), (std::vector<int>{8, 8})) << "the bomb roll passed, but over metal it is a metal roll";
  EXPECT_EQ(kinds(1), (std::vector<int>{10, 2}));
  // One row gives a brick to each of eight columns: seven bombs, and metal over column 0's metal.
  // The metal that stood there from the start is not in stealCount, which ends at 1.
  EXPECT_EQ(layer->board().bombsCount(), 7);
  EXPECT_EQ(layer->board().stealCount(), 1);
}

// The column starts one short of the tested height and the moved brick completes it. Kinds 3 and 4
// alternate so that nothing breaks and the height stands. On a rowTime of 4, a height of 12 adds
// 0.5 s and 13 adds 1 s, while the glow already pulses at 11.
TEST_F(GravityTest, TheHeightRuleAfterALanding) {
  struct Case {
    int height;
    float interval;
    bool pulses;
  };
  for (Case c : {Case{10, 4, false}, Case{11, 4, true}, Case{12, 4.5f, true}, Case{13, 5, true}}) {
    SCOPED_TRACE(c.height);
    std::string column;
    for (int i = 0; i < c.height - 1; ++i) column += i % 2 ? "3 " : "4 ";
    openColumns({"2", column}, {.rowTime = 4});
    move(0, 1);
    EXPECT_FLOAT_EQ(layer->board().addRowLeft(), c.interval);
    // A fade to dark is over by now; a pulse repeats for ever.
    EXPECT_EQ(layer->board().platformGlow()->numberOfRunningActions() > 0, c.pulses);
  }
}

// Counted after the row, the steps match those after a landing: 10 becomes 11 and pulses, 11
// becomes 12 and adds 0.5 s, 12 becomes 13 and adds 1 s. A column with a crack at its top takes no
// brick, so its 11 records stay 11: a pulse, but no longer interval.
TEST_F(GravityTest, TheHeightRuleForANewRowUsesTheRowHeightBeforeIt) {
  struct Case {
    const char* name;
    std::string tallest;
    int records;
    float interval;
    bool pulses;
  };
  const std::vector<Case> cases = {
      {"nine", "", 9, 2, false},
      {"ten already pulses", "", 10, 2, true},
      {"eleven", "", 11, 2.5f, true},
      {"twelve", "", 12, 3, true},
      {"eleven records with a crack count ten", "9c2 ", 11, 2, true},
      {"ten records with a crack count nine", "9c2 ", 10, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string column = c.tallest;
    const int plain = c.records - (c.tallest.empty() ? 0 : 1);
    for (int i = 0; i < plain; ++i) column += i % 2 ? "3 " : "4 ";
    openColumns({"2", column}, {.rowTime = 2});
    // The row comes at 2 s and the next at least 2 s later, so 2.6 s holds exactly one. The 0.6 s
    // left over lets a fade to dark finish, which would otherwise count as a running action.
    advance(2.6f);  // one row has come
    ASSERT_EQ(layer->board().columns()[0].size(), 2u);
    EXPECT_FLOAT_EQ(layer->board().addRowLeft(), c.interval);
    EXPECT_EQ(layer->board().platformGlow()->numberOfRunningActions() > 0, c.pulses);
    EXPECT_FALSE(layer->flow().levelLost());
  }
}

}  // namespace
