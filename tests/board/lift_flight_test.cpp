// The flight of a dropped group, its arrival in the column, and what a landing counts.
#include "board/lift_scenario.h"
#include "engine/ParticleSystem.h"

namespace {

// Looks at a group between its drop and its landing. During that time its node hangs in the
// overlay and no longer directly in the layer, so positions need the overlay's own offset added
// before they can be compared with board coordinates.
class LiftFlightTest : public BoardScenarioTest {
 protected:
  // The node of the only group in flight.
  eng::Node* flyingNode() const {
    // A failed EXPECT does not stop the helper, so an empty list has to give nullptr instead of
    // being indexed. Callers assert on the result.
    EXPECT_EQ(layer->board().flyingTaps().size(), 1u);
    return layer->board().flyingTaps().empty() ? nullptr
                                               : layer->flyingGroupNode(*layer->board().flyingTaps()[0]);
  }
  eng::Vec2 onScreen(const eng::Node* node) const {
    return node->getPosition() + node->getParent()->getPosition();
  }
  // The tag of a landed glow left in the overlay, or -1.
  int landedGlowTag() const {
    // 4312 marks the glows in a column without a crack and 4313 those in a column holding one. The
    // first match is returned, which is enough while a single group has landed.
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      const int tag = child->getTag();
      if (tag == 4312 || tag == 4313) return tag;
    }
    return -1;
  }
};

TEST_F(LiftFlightTest, AGroupOnTheBottomLineFliesUnderItsColumnThenUpToTheFoot) {
  // A red lifted from row 1 of column 0, dropped under column 3 whose foot is row 0.
  openColumns({"2 1", "", "", "4"});
  tap(0);
  advance(0.5f);  // (745 - 145) x 0.0005 = 0.3 s down
  ASSERT_FLOAT_EQ(layer->board().tapNode()->getPosition().y, layer->board().bottomRowY());
  tap(3);
  eng::Node* node = flyingNode();
  ASSERT_NE(node, nullptr);
  // From the bottom line a flight has two legs: d2 sideways, 3 columns x 0.025 s = 0.075 s, then
  // d1 up from 145 to 745, 600 x 0.0005 s = 0.3 s. The half second before the tap let the
  // pull-down end; otherwise a leg down would come first and shift both times.
  const float d2 = 3 * 0.025f;
  const float footY = layer->board().boardTopY() - 50 * 1;
  const float d1 = (footY - layer->board().bottomRowY()) * 0.0005f;
  // Steps of 0.001 s keep the checks sharp: a rising group covers 2 units a step, so the
  // tolerances of 3 and 5 leave room for a step or two.
  advance(d2, 0.001f);
  EXPECT_NEAR(onScreen(node).x, columnX(3), 0.5f) << "under the target column after d2";
  EXPECT_NEAR(onScreen(node).y, layer->board().bottomRowY(), 3);
  EXPECT_NEAR(layer->board().laser()->getPosition().x, columnX(3) - 50, 0.5f);
  advance(d1 / 2, 0.001f);
  EXPECT_EQ(kinds(3), (std::vector<int>{4})) << "still on its way up";
  EXPECT_NEAR(onScreen(node).y, (layer->board().bottomRowY() + footY) / 2, 5) << "2000 units a second";
  advance(d1 / 2 + 0.01f, 0.001f);
  EXPECT_EQ(kinds(3), (std::vector<int>{4, 1}));
  EXPECT_TRUE(layer->board().flyingTaps().empty());
  EXPECT_EQ(layer->board().laser()->getOpacity(), 0) << "the laser fades out while the group rises";
}

TEST_F(LiftFlightTest, AGroupDroppedOnItsWayDownFirstReachesTheBottomLineAtHalfSpeed) {
  openColumns({"1 1 1 1 1 1 1 1 2", "3"});
  tap(0);  // the blue at row 8 comes down from y 395: 0.125 s
  // In 0.05 s the blue falls 100 units, from 395 to about 295, and is still well above the line at
  // 145 when it is dropped.
  advance(0.05f, 0.001f);
  const float y = layer->board().tapNode()->getPosition().y;
  ASSERT_GT(y, layer->board().bottomRowY() + 10);
  tap(1);
  eng::Node* node = flyingNode();
  ASSERT_NE(node, nullptr);
  // The 150 units left take 150 x 0.00025 s = 0.0375 s, half the time the pull-down would need for
  // them. The checks stand 4 ms before and 2 ms after that moment, so a change of this factor
  // shows up.
  const float d0 = (y - layer->board().bottomRowY()) * 0.00025f;
  advance(d0 - 0.004f, 0.001f);
  EXPECT_GT(onScreen(node).y, layer->board().bottomRowY() + 0.5f);
  advance(0.006f, 0.001f);
  EXPECT_NEAR(onScreen(node).y, layer->board().bottomRowY(), 1.5f) << "on the bottom line after d0";
  advance(2);
  EXPECT_EQ(kinds(1), (std::vector<int>{3, 2}));
}

TEST_F(LiftFlightTest, TheTrailTakesTheColourOfTheGroupAndWhiteForLightningOrBombs) {
  struct Case {
    const char* name;
    std::string column;
    eng::Color4F color;
  };
  const std::vector<Case> cases = {
      {"red", "1", {0.980f, 0.020f, 0, 1}},
      {"yellow", "5 5", {1, 0.824f, 0, 1}},
      {"lightning", "7", {1, 1, 1, 1}},
      {"bomb", "10", {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column});
    tap(0);
    tap(4);
    ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
    // The trail belongs to the group's entry in flyingTaps, but hangs in the overlay beside the
    // group's node, not under it. Its start and end colours are both set from the lifted kind.
    eng::ParticleSystemQuad* trail = layer->board().flyingTaps()[0]->trail;
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getTag(), 1147);
    EXPECT_EQ(trail->getParent(), layer->board().overlayNode());
    const eng::EmitterConfig& config = trail->config();
    for (const eng::Color4F& end : {config.startColor, config.endColor}) {
      EXPECT_FLOAT_EQ(end.r, c.color.r);
      EXPECT_FLOAT_EQ(end.g, c.color.g);
      EXPECT_FLOAT_EQ(end.b, c.color.b);
    }
    EXPECT_FLOAT_EQ(config.life, 0.7f);
    layer->openLevel(nullptr);
  }
}

// The jolt climbs from the landed brick. A hole over a colour lets it pass, a hole resting on a
// crack ends it: in 3, hole, 9, 1 the landed red and the crack jolt and the 3 above stays still.
// The hole's own entry reads false in either case.
TEST_F(LiftFlightTest, TheLandingJoltRipplesUpToAHoleOverACrack) {
  struct Case {
    const char* name;
    std::string column;        // column 1 before the landing
    std::vector<bool> jolted;  // per row after the landing, top first
    int iced = 0;
  };
  const std::vector<Case> cases = {
      {"every brick of a plain column", "3 4", {true, true, true}},
      {"stops at the hole over a crack", "3 11 9c2", {false, false, true, true}},
      {"a hole over a colour does not stop it", "3 11 4", {true, false, true, true}},
      {"a frozen brick jolts with its ice", "3f 4", {true, true, true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({"2 1", c.column});
    tap(0);
    tap(1);
    ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
    const int before = static_cast<int>(layer->board().columns()[1].size());
    // Stops at the very step of the landing, while the jolt action still runs; a longer fixed wait
    // could find it finished. The cap of 2000 steps, 2 s in all, keeps a group that never lands
    // from hanging the test.
    for (int i = 0; i < 2000 && !layer->board().flyingTaps().empty(); ++i) step(0.001f);
    ASSERT_EQ(static_cast<int>(layer->board().columns()[1].size()), before + 1);
    std::vector<bool> jolted;
    int iced = 0;
    for (const auto& brick : layer->board().columns()[1]) {
      jolted.push_back(brick->sprite && brick->sprite->getActionByTag(341) != nullptr);
      // The ice rides on its brick's sprite; a jolt of its own would lift it off the brick.
      if (brick->iceSprite) {
        ++iced;
        EXPECT_EQ(brick->iceSprite->getActionByTag(341), nullptr);
      }
    }
    EXPECT_EQ(jolted, c.jolted);
    EXPECT_EQ(iced, c.iced);
    layer->openLevel(nullptr);
  }
}

TEST_F(LiftFlightTest, LandingPlaysAGlassHitAndLeavesGlowsTaggedByTheColumn) {
  struct Case {
    const char* name;
    std::string column;
    int glowTag;
  };
  for (const Case& c : {Case{"a plain column", "3", 4312}, Case{"a column holding a crack", "9c2 3", 4313}}) {
    SCOPED_TRACE(c.name);
    openColumns({"2 1", c.column});
    tap(0);
    tap(1);
    // Marks where the landing's sounds begin, so that those of the lift and the drop are not
    // searched.
    const size_t sounds = audio->effects.size();
    for (int i = 0; i < 2000 && !layer->board().flyingTaps().empty(); ++i) step(0.001f);
    ASSERT_TRUE(layer->board().flyingTaps().empty());
    bool glassHit = false;
    for (size_t i = sounds; i < audio->effects.size(); ++i) {
      const auto& played = audio->effects[i];
      // rfind from position 0 is a prefix test: a file whose name starts with glass_hit counts,
      // whatever follows.
      if (played.file.rfind("glass_hit", 0) != 0) continue;
      glassHit = true;
      EXPECT_GE(played.pitch, 1.0f);
      EXPECT_LT(played.pitch, 1.25f);
      EXPECT_FLOAT_EQ(played.gain, 1.0f);
    }
    EXPECT_TRUE(glassHit);
    // The tag goes by the whole column and not by the brick touched: in the second case the red
    // lands under a 3, with the crack one row higher, and its glow is still 4313.
    EXPECT_EQ(landedGlowTag(), c.glowTag);
    advance(0.5f);
    EXPECT_EQ(landedGlowTag(), -1) << "faded out and removed";
    layer->openLevel(nullptr);
  }
}

TEST_F(LiftFlightTest, GlowsOfAnEarlierLandingComeDownWithTheNextLift) {
  openColumns({"2 1", "3"});
  tap(0);
  tap(1);
  for (int i = 0; i < 2000 && !layer->board().flyingTaps().empty(); ++i) step(0.001f);
  ASSERT_EQ(landedGlowTag(), 4312);
  // No time passes between the landing and this tap, so the glow cannot have faded yet. It is the
  // lift that takes its tag away, and code looking for glows by tag no longer finds it.
  tap(1);  // lifts the red that just landed
  ASSERT_EQ(layer->board().tapBricks().size(), 1u);
  EXPECT_EQ(landedGlowTag(), -1) << "the old glow lost its tag";
}

TEST_F(LiftFlightTest, ACaughtGroupComesDownToTheBottomLineWhereItIs) {
  openColumns({"2 1", "", "", "", "", "", "", "4"});
  tap(0);
  // Brings the group to the bottom line first, so the flight below starts with the sideways leg
  // and the timing holds.
  advance(0.5f);
  tap(7);
  // After 0.175 s sideways, 0.025 s of rising at 2000 units a second puts the group about 50 units
  // above the line, clear of the 5 asked for below.
  advance(0.2f);  // 0.175 s sideways, then on its way up
  eng::Node* node = flyingNode();
  ASSERT_NE(node, nullptr);
  // Taken while the node is still in the overlay. The catch moves it to the layer, and its
  // position there must equal this one, or the group would jump on screen.
  const eng::Vec2 caughtAt = onScreen(node);
  ASSERT_GT(caughtAt.y, layer->board().bottomRowY() + 5);
  tap(7);
  ASSERT_EQ(layer->board().tapNode(), node);
  EXPECT_EQ(node->getParent(), layer);
  EXPECT_EQ(node->getPosition(), caughtAt);
  EXPECT_EQ(layer->board().tapTarget(), caughtAt);
  EXPECT_TRUE(layer->board().flyingTaps().empty());
  // The caught group comes down at the usual 0.0005 s a unit from where it was, about 50 units in
  // 0.025 s; the extra 0.02 s is slack.
  advance((caughtAt.y - layer->board().bottomRowY()) * 0.0005f + 0.02f);
  EXPECT_FLOAT_EQ(node->getPosition().y, layer->board().bottomRowY());
  EXPECT_EQ(layer->board().tapColumn(), 0) << "still lifted from its first column";
}

// Running out of moves goes before overflow. Both full-column cases bring column 1 to 14: with 4
// moves left that is an overflow, with none left the level is lost but overflowed stays false.
TEST_F(LiftFlightTest, WhatALandingCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    int to, maxStep;
    int movesLeft;
    bool lost, overflowed;
  };
  const std::string thirteen = "3 4 3 4 3 4 3 4 3 4 3 4 3";
  const std::vector<Case> cases = {
      {"back home without a break is free", {"2 1"}, 0, 5, 5, false, false},
      {"across", {"2 1", "3"}, 1, 5, 4, false, false},
      {"a move that fills a column: overflow", {"2 1", thirteen}, 1, 5, 4, true, true},
      {"the last move fills a column: out of moves", {"2 1", thirteen}, 1, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns(c.columns, {.maxStep = c.maxStep});
    move(0, c.to);
    EXPECT_TRUE(layer->board().tapBricks().empty());
    EXPECT_EQ(layer->flow().movesLeft(), c.movesLeft);
    EXPECT_EQ(layer->flow().levelLost(), c.lost);
    EXPECT_EQ(layer->flow().overflowed(), c.overflowed);
    EXPECT_EQ(layer->flow().playStopped(), c.lost);
  }
}

TEST_F(LiftFlightTest, ComingBackHomeWithABreakCostsAMove) {
  // The red leaves for column 7; the blue under it makes a short trip to column 1; the red, caught again
  // under column 7, comes back onto three reds.
  openColumns({"1 1 1 2 1", "3 4 3 4 3 4 3 4 3 4"}, {.maxStep = 5});
  tap(0);
  tap(7);
  // The red comes down 450 units from row 4 in 0.1125 s, so at 0.2 s it has been moving sideways
  // for 0.0875 s, about 3.5 columns. A tap on column 0 now lifts the blue; any earlier it might
  // catch the red instead.
  advance(0.2f);  // the red has left column 0 sideways
  tap(0);
  tap(1);
  // The blue needs 0.125 s down, 0.025 s across and 0.075 s up to row 10; the ten bricks in column
  // 1 keep that rise short. The red needs 0.1125 + 0.175 + 0.325 = 0.6125 s, and by now 0.48 s
  // have gone, so it can still be caught.
  advance(0.28f);  // the blue has landed (0.225 s), the red rises under column 7 until 0.61 s
  ASSERT_EQ(kinds(1).back(), 2);
  // One move went for the blue. The red is still in flight and has not been counted.
  ASSERT_EQ(layer->flow().movesLeft(), 4);
  ASSERT_EQ(layer->board().flyingTaps().size(), 1u);
  tap(7);
  ASSERT_EQ(layer->board().tapBricks().size(), 1u) << "the red is caught";
  tap(0);
  advance(3);
  EXPECT_TRUE(kinds(0).empty()) << "four reds broke";
  EXPECT_EQ(layer->flow().movesLeft(), 3);
}

TEST_F(LiftFlightTest, TheFirstSidewaysMoveTakesTheGroupToTheBottomLineFirst) {
  openColumns({"2 1"});
  press(0);  // the red starts down from row 1
  drag(2);
  EXPECT_TRUE(layer->board().tapMoved());
  EXPECT_EQ(layer->board().tapTarget(), eng::Vec2(columnX(2), layer->board().bottomRowY()));
  // The target is set at once, but the first way there has two legs. The 0.02 s beyond the 0.05 s
  // down already belongs to the sideways leg, during which y stays on the line.
  advance(0.05f + 0.02f, 0.001f);
  EXPECT_FLOAT_EQ(layer->board().tapNode()->getPosition().y, layer->board().bottomRowY())
      << "0.05 s to the bottom line";
  EXPECT_EQ(layer->board().laser()->getOpacity(), 255);
  advance(2 * 0.025f, 0.001f);
  EXPECT_NEAR(layer->board().tapNode()->getPosition().x, columnX(2), 0.5f) << "then 0.025 s a column";
  // Already on the line, the group has no leg down this time: columns 2 to 5 take 3 x 0.025 =
  // 0.075 s.
  drag(5);
  advance(3 * 0.025f + 0.01f, 0.001f);
  EXPECT_NEAR(layer->board().tapNode()->getPosition().x, columnX(5), 0.5f);
  EXPECT_NEAR(layer->board().laser()->getPosition().x, columnX(5) - 50, 0.5f) << "the laser follows";
  release(5);
  advance(2);
  EXPECT_EQ(kinds(5), (std::vector<int>{1}));
}

TEST_F(LiftFlightTest, ALiftedGroupDestroyedAtTheEndBreaksByItsKind) {
  struct Case {
    const char* name;
    std::string column;
    int bursts;      // colour bursts left in the overlay
    int flashes;     // lightning flash sprites
    int lightsLost;  // lightning bricks taken off the count
  };
  const std::vector<Case> cases = {
      {"every coloured brick bursts", "3 2 2 2", 3, 0, 0},
      {"lightning flashes", "7", 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column}, {.maxLights = 1});
    // Lifted but not dropped: a flight would add a trail to the overlay, and trails carry the same
    // tag 1147 as the bursts counted below.
    tap(0);
    ASSERT_FALSE(layer->board().tapBricks().empty());
    // Read after the lift, so a change in the count comes from destroyTapNode alone.
    const int lights = layer->board().lightsCount();
    layer->destroyTapNode();
    // Counted before any step, so no effect has had time to end. One lightning brick gives two
    // flash sprites and no burst; a coloured brick gives one burst.
    int bursts = 0, flashes = 0;
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      bursts += child->getTag() == 1147;
      flashes += child->getTag() == 64;
    }
    EXPECT_EQ(bursts, c.bursts);
    EXPECT_EQ(flashes, c.flashes);
    EXPECT_EQ(layer->board().lightsCount(), lights - c.lightsLost);
    EXPECT_EQ(layer->board().tapNode(), nullptr);
    advance(0.4f);
    EXPECT_EQ(layer->board().laser()->getOpacity(), 0) << "the laser fades out in 0.35 s";
    layer->openLevel(nullptr);
  }
}

}  // namespace
