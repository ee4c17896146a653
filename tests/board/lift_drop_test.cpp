// Lifting the run at a column's foot, dropping it across or back, and catching a group in flight.
#include "board/lift_scenario.h"

namespace {

using LiftTest = BoardScenarioTest;

// The run is counted upward from the lowest brick and ends at another kind or at a frozen brick;
// lightning and bombs go one at a time even beside their own kind. When the foot cannot be lifted,
// nothing leaves the column and the tap is answered by the wrong sound.
TEST_F(LiftTest, LiftsTheRunOfOneKindAtTheFoot) {
  struct Case {
    const char* name;
    std::string column;
    size_t lifted;
  };
  const std::vector<Case> cases = {
      {"one brick", "3", 1},
      {"three reds over two blues", "1 1 1 2 2", 2},
      {"a whole column of one colour", "4 4 4 4", 4},
      {"the run ends at a frozen brick", "2 2f 2 2", 2},
      {"lightning is lifted alone", "7 7", 1},
      {"a bomb is lifted alone", "10 10", 1},
      {"a frozen foot", "1 1f", 0},
      {"a metal foot", "1 8", 0},
      {"a cracked foot", "1 9c2", 0},
      {"holes below the lowest brick", "2 1 1 11 11", 2},
      {"an empty column", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column});
    const size_t before = layer->board().columns()[0].size();
    const int wrong = played("wrong.mp3");
    tap(0);
    EXPECT_EQ(layer->board().tapBricks().size(), c.lifted);
    // The column shrinks by the lifted bricks alone: "2 1 1 11 11" has 5 records, the two reds go
    // and 3 are left.
    EXPECT_EQ(layer->board().columns()[0].size(), before - c.lifted);
    EXPECT_EQ(played("wrong.mp3"), wrong + (c.lifted == 0 ? 1 : 0));
    if (c.lifted == 0) continue;
    ASSERT_NE(layer->board().tapNode(), nullptr);
    // The former foot is element 0, at the bottom of the group.
    EXPECT_EQ(layer->board().tapBricks()[0]->sprite->getParent(), layer->board().tapNode());
    EXPECT_EQ(layer->board().tapBricks()[0]->sprite->getPosition(), eng::Vec2(0, 0));
    advance(1);
    EXPECT_FLOAT_EQ(layer->board().tapNode()->getPosition().y, layer->board().bottomRowY())
        << "pulled down to the bottom line";
    layer->openLevel(nullptr);  // forget the group before the next case
  }
}

// The limit of 14 holds for the target and for a column passed over. Column 3 has 13 bricks and 13
// + 2 = 15, so it refuses the pair both as the target and as the way to the empty column 4. A
// refused group stays lifted, so each case has to end with openLevel(nullptr).
TEST_F(LiftTest, DropTargets) {
  struct Case {
    const char* name;
    int target;
    bool dropped;
    std::vector<int> landed;  // the target column afterwards
  };
  const std::string twelve = "3 4 3 4 3 4 3 4 3 4 3 4";
  const std::vector<Case> cases = {
      {"across to a column with room", 2, true, {5, 1, 1}},
      {"back into its own column", 0, true, {2, 1, 1}},
      {"a full column is refused", 3, false, {3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3}},
      {"a too full column on the way is refused", 4, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({"2 1 1", "4", "5", twelve + " 3", "", "", "", ""});
    tap(0);  // lifts the two reds
    ASSERT_EQ(layer->board().tapBricks().size(), 2u);
    const int wrong = played("wrong.mp3");
    const int drops = played("tap2.mp3");
    tap(c.target);
    // Lets the flight end, so that kinds sees the landed column. Two reds are too short a run to
    // break, so they are still there to be compared.
    advance(2);
    EXPECT_EQ(layer->board().tapBricks().empty(), c.dropped);
    EXPECT_EQ(played("wrong.mp3"), wrong + (c.dropped ? 0 : 1));
    EXPECT_EQ(played("tap2.mp3"), drops + (c.dropped ? 1 : 0)) << "a drop by a tap sounds";
    EXPECT_EQ(kinds(c.target), c.landed);
    if (c.dropped) {
      EXPECT_TRUE(layer->board().flyingTaps().empty());
    }
    layer->openLevel(nullptr);
  }
}

TEST_F(LiftTest, DraggingAcrossATooFullColumnIsRefusedEvenWhenTheTargetHasRoom) {
  openColumns({"1 1 2 2 2", "3 4 3 4 3 4 3 4 3 4 3 4", ""});
  press(0);
  ASSERT_EQ(layer->board().tapBricks().size(), 3u);
  drag(2);  // 12 + 3 > 14 in column 1
  EXPECT_FALSE(layer->board().tapMoved());
  EXPECT_EQ(played("wrong.mp3"), 1);
  // With tapMoved still false, letting go over column 2 is not taken as a drop, although that
  // column is empty.
  release(2);
  advance(1);
  EXPECT_EQ(layer->board().tapBricks().size(), 3u) << "the group waits, lifted";
  EXPECT_TRUE(kinds(2).empty());
}

TEST_F(LiftTest, AHoleLeftAtTheFootByALiftGivesWayToTheBrickAboveIt) {
  // Two greens over a hole over a blue, and a violet over a hole over two blues, as a level file gives.
  openColumns({"3 3 11 2", "4 11 2 2"});
  move(0, 2);
  ASSERT_EQ(kinds(2), (std::vector<int>{2}));
  EXPECT_EQ(kinds(0), (std::vector<int>{3, 3})) << "the hole went with the blue under it";
  // The blues of column 1 lift and land right under column 0's greens.
  tap(1);
  ASSERT_EQ(layer->board().tapBricks().size(), 2u);
  // Read before any time passes: the hole over the blues no longer shows as soon as they lift.
  EXPECT_EQ(kinds(1), (std::vector<int>{4}));
  tap(0);
  advance(2);
  EXPECT_EQ(kinds(0), (std::vector<int>{3, 3, 2, 2}));
  // The greens hold rows 0 and 1 and the blues rows 2 and 3. If the old hole still took up a row,
  // the last blue would stand at row 4.
  EXPECT_EQ(layer->board().columns()[0].back()->sprite->getPosition(), layer->cellPosition(0, 3));
  // And the greens lift in their turn: the whole run of column 0's lowest brick.
  move(0, 2);
  // Column 2 held one blue, so the pair made three there, one short of a break, and left the
  // greens as column 0's foot.
  tap(0);
  EXPECT_EQ(layer->board().tapBricks().size(), 2u);
  EXPECT_EQ(played("wrong.mp3"), 0);
}

TEST_F(LiftTest, DraggingDropsOnRelease) {
  openColumns({"1 2", "", "", "3"});
  press(0);
  drag(1);
  drag(2);
  drag(3);
  EXPECT_TRUE(layer->board().tapMoved());
  // After a sideways drag the lift of the finger is the drop itself, with no second tap. The group
  // is in flight from here on and reaches row 1, under the brick already in column 3.
  release(3);
  EXPECT_TRUE(layer->board().tapBricks().empty());
  ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
  advance(2);
  EXPECT_EQ(kinds(3), (std::vector<int>{3, 2}));
  EXPECT_EQ(layer->board().columns()[3].back()->sprite->getPosition(), layer->cellPosition(3, 1));
}

// Landing back in the column it was lifted from leaves the 10 moves alone as long as nothing
// breaks. The label pads its number to three characters, hence the two spaces before 9 and the one
// before 10.
TEST_F(LiftTest, AMoveIsCountedUnlessTheGroupComesBackWithoutABreak) {
  struct Case {
    const char* name;
    int target;
    int movesLeft;
  };
  for (const Case& c : {Case{"across", 1, 9}, Case{"back home", 0, 10}}) {
    SCOPED_TRACE(c.name);
    openColumns({"2 1", "3"}, {.maxStep = 10});
    move(0, c.target);
    EXPECT_EQ(layer->flow().movesLeft(), c.movesLeft);
    EXPECT_EQ(layer->hud().movesLabel()->getString(), c.movesLeft == 9 ? "  9" : " 10");
  }
}

TEST_F(LiftTest, TheLastMoveFinishesTheLevel) {
  openColumns({"2 1", "3"}, {.maxStep = 1});
  move(0, 1);
  EXPECT_EQ(layer->flow().movesLeft(), 0);
  EXPECT_TRUE(layer->flow().levelFinished());
  EXPECT_TRUE(layer->flow().playStopped());
  // Column 1 now has liftable bricks at its foot, so it is the stopped play that keeps this tap
  // from lifting.
  tap(1);
  EXPECT_TRUE(layer->board().tapBricks().empty()) << "nothing lifts after the end";
}

TEST_F(LiftTest, AGroupInFlightIsCaughtAgainAndLandsWhereItIsDroppedNext) {
  openColumns({"1 2", "", "", "", "", "", "", "4"});
  tap(0);
  tap(7);
  ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
  // Dropped in the moment it is lifted, the blue first comes down from row 1, 600 units at 0.00025
  // s each = 0.15 s, and then crosses 7 columns in 0.175 s. At 0.35 s it is 0.025 s into its rise,
  // so a tap on column 7 catches it.
  advance(0.35f);  // 0.175 s sideways, then on its way up under column 7
  // The node of a group in flight carries the group's id as its tag, which is how it is found in
  // the overlay.
  eng::Node* flying = layer->board().overlayNode()->getChildByTag(layer->board().flyingTaps()[0]->id);
  ASSERT_NE(flying, nullptr);
  const int over = layer->board().getBlockIndex(flying->getPosition().x);
  EXPECT_EQ(over, 7);
  tap(over);
  EXPECT_TRUE(layer->board().flyingTaps().empty());
  ASSERT_EQ(layer->board().tapBricks().size(), 1u);
  EXPECT_EQ(layer->board().tapNode(), flying);
  // Longer than the rest of the flight: had the catch not cancelled the arrival, the blue would be
  // in column 7 by now.
  advance(2);
  EXPECT_EQ(kinds(7), (std::vector<int>{4})) << "the caught group never arrived";
  tap(3);
  advance(2);
  EXPECT_EQ(kinds(3), (std::vector<int>{2}));
  EXPECT_EQ(kinds(0), (std::vector<int>{1}));
}

// A move is taken off at the landing, but a group in flight already lays claim to it. With one
// move left and one group away, a further lift is turned down.
TEST_F(LiftTest, WithEveryMoveLeftInFlightATouchLiftsNothing) {
  openColumns({"1", "2", "3"}, {.maxStep = 1});
  tap(0);
  tap(2);
  ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
  tap(1);
  EXPECT_TRUE(layer->board().tapBricks().empty());
  EXPECT_EQ(kinds(1), (std::vector<int>{2}));
}

TEST_F(LiftTest, TouchesInTheHudBandOrRightOfTheBoardLiftNothing) {
  openColumns({"1"});
  eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
  // The x is the same in both touches, so the height alone decides: 821 falls in the band and 819
  // does not. The first touch is ended before the second begins under the same id.
  touches.handleTouchAt(eng::TouchPhase::Began, 1, {columnX(0), 960 - 139});
  touches.handleTouchAt(eng::TouchPhase::Ended, 1, {columnX(0), 960 - 139});
  EXPECT_TRUE(layer->board().tapBricks().empty());
  touches.handleTouchAt(eng::TouchPhase::Began, 1, {columnX(0), 960 - 141});
  EXPECT_EQ(layer->board().tapBricks().size(), 1u);
  // An x left of the board is taken as column 0, not as a miss.
  eng::Touch leftOfTheBoard(2, {-5, 300}, {});
  EXPECT_EQ(layer->board().getTapIndex(&leftOfTheBoard), 0);
}

TEST_F(LiftTest, GroupIdsCycleThroughZeroTo200) {
  openColumns({"1", "2", "3", "4"});
  // Starting at 199 reaches the wrap within three lifts: 200 is still given out, then 0. No time
  // passes between the drops, so the earlier groups are still in flight and back() is the newest
  // one.
  layer->board().nextTapId() = 199;
  std::vector<int> ids;
  for (int from : {0, 1, 2}) {
    tap(from);
    tap(from + 4);
    ids.push_back(layer->board().flyingTaps().back()->id);
  }
  EXPECT_EQ(ids, (std::vector<int>{199, 200, 0}));
}

// 13 + 1 = 14 is within the limit, so the drop is not refused; the level is lost on landing
// because no break brings the column down again.
TEST_F(LiftTest, ADropThatFillsAColumnTo14WithoutABreakLosesTheLevel) {
  openColumns({"2 1", "3 4 3 4 3 4 3 4 3 4 3 4 3"});
  move(0, 1);
  EXPECT_EQ(layer->board().columns()[1].size(), 14u);
  EXPECT_TRUE(layer->flow().levelLost());
  EXPECT_TRUE(layer->flow().overflowed());
  EXPECT_TRUE(layer->flow().playStopped());
}

TEST_F(LiftTest, DestroyingTheLiftedGroupBreaksItWhereItHangs) {
  openColumns({"2 2", "10"});
  tap(0);
  // destroyTapNode clears the lift at once, so the bomb can be lifted by the next tap. Only the
  // bomb changes bombsCount and sounds: expl.mp3 has played once in the end, so the two blues
  // broke without it.
  layer->destroyTapNode();
  EXPECT_TRUE(layer->board().tapBricks().empty());
  EXPECT_EQ(layer->board().tapNode(), nullptr);
  tap(1);
  const int bombs = layer->board().bombsCount();
  layer->destroyTapNode();
  EXPECT_EQ(layer->board().bombsCount(), bombs - 1);
  EXPECT_EQ(played("expl.mp3"), 1);
}

}  // namespace
