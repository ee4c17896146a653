// The boss's ice throw, cracked bricks taking their hits, metal in blasts, and the effects of pinned columns.
#include <functional>

#include "board/lift_scenario.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrame.h"
#include "widgets/TouchableSprite.h"

namespace {

using SpecialBricksTest = BoardScenarioTest;

// The tag alone does not single out the ice ball, so iceBall() also compares the z-order.
constexpr int kParticleTag = 1147;

int frozenBricks(const LevelEditor& layer) {
  int frozen = 0;
  for (const auto& column : layer.board().columns()) {
    for (const auto& brick : column) frozen += brick->frozen ? 1 : 0;
  }
  return frozen;
}

// The (column, row) of every frozen brick, in board order.
std::vector<std::pair<int, int>> frozenCells(const LevelEditor& layer) {
  std::vector<std::pair<int, int>> cells;
  for (int c = 0; c < 8; ++c) {
    const auto& column = layer.board().columns()[static_cast<size_t>(c)];
    for (size_t r = 0; r < column.size(); ++r) {
      if (column[r]->frozen) cells.emplace_back(c, static_cast<int>(r));
    }
  }
  return cells;
}

// Looks the frame up in the shared cache, for comparison with what a sprite displays.
eng::SpriteFrame* frame(const std::string& name) {
  return eng::SpriteFrameCache::instance().spriteFrameByName(name);
}

// Tries each number from first to last, both included, so a test need not know which picture of an
// animation is up at that moment. The format must take exactly one int: "brick_freeze_%03d.png"
// with 1 gives "brick_freeze_001.png".
bool showsOneOf(const eng::Sprite* sprite, const char* format, int first, int last) {
  for (int i = first; i <= last; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    if (sprite->isFrameDisplayed(frame(name))) return true;
  }
  return false;
}

// Searches the layer's direct children, not the board's overlay node, so the ball's position is in
// the layer's coordinates. Returns null when no child matches, so callers check before use.
eng::ParticleSystemQuad* iceBall(LevelEditor& layer) {
  for (eng::Node* child : layer.getChildren()) {
    if (child->getTag() == kParticleTag && child->getZOrder() == 4)
      return dynamic_cast<eng::ParticleSystemQuad*>(child);
  }
  return nullptr;
}

// Adds two ways of moving: countedMove() lets the board settle fully, while landGroup() stops at
// the landing, so that what the landing sets off can be watched from its start.
class FreezeTest : public SpecialBricksTest {
 protected:
  // The blue goes from column 6 to 7 and back: counted moves that never break anything.
  void countedMove(int index) {
    // 13 - from is the other column of the pair: 6 gives 7 and 7 gives 6. Indexes must run on from
    // 0 without gaps, or the move would lift from the column the blue has left.
    const int from = index % 2 == 0 ? 6 : 7;
    move(from, 13 - from);
  }

  // Steps a millisecond at a time so that it stops within one step of the landing. Gives up after
  // 2 simulated seconds instead of looping forever.
  void landGroup() {
    for (int i = 0; i < 2000 && !layer->board().flyingTaps().empty(); ++i) step(0.001f);
  }
};

// With a step of 3 the countdown falls 3, 2, 1 and the third move throws and sets it back to 3, so
// six moves give two throws and end at 3. With a step of 0 it starts at 0 and runs down to -6
// without a throw. With every candidate frozen already, the countdown still restarts at 3 but
// neither sound plays.
TEST_F(FreezeTest, TheBossFreezesABossColourBrickEveryStepOfCountedMoves) {
  struct Case {
    const char* name;
    const char* fixture;
    std::vector<int> frozenAfterMove;  // moves 1..6
    int throws;
    int countdownAtEnd;
  };
  const std::vector<Case> cases = {
      {"a step of 3 freezes at moves 3 and 6", "levels/freeze_step3.xml", {0, 0, 1, 1, 1, 2}, 2, 3},
      {"a step of 0 never freezes", "levels/freeze_step0.xml", {0, 0, 0, 0, 0, 0}, 0, -6},
      {"nothing to freeze: no throw, the countdown starts again",
       "levels/freeze_all_frozen.xml",
       {2, 2, 2, 2, 2, 2},
       0,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFixture(c.fixture);
    ASSERT_TRUE(layer->isBossLevel);
    // Both sounds are compared as differences, so effects recorded before these six moves do not
    // count.
    const int throwsBefore = played("monster_throw.mp3");
    const int freezesBefore = played("freeze1.mp3");
    for (int i = 0; i < 6; ++i) {
      // A drop back into its own column is no move: the countdown stays.
      const int countdown = layer->freezeCountdown;
      const int from = i % 2 == 0 ? 6 : 7;
      // The second tap drops the group where it was lifted. If that counted as a move, the freezes
      // would come earlier than the table says.
      tap(from);
      tap(from);
      advance(1);
      EXPECT_EQ(layer->freezeCountdown, countdown) << "a drop back before move " << i + 1;
      countedMove(i);
      EXPECT_EQ(frozenBricks(*layer), c.frozenAfterMove[static_cast<size_t>(i)]) << "after move " << i + 1;
    }
    EXPECT_EQ(played("monster_throw.mp3") - throwsBefore, c.throws);
    EXPECT_EQ(played("freeze1.mp3") - freezesBefore, c.throws);
    EXPECT_EQ(layer->freezeCountdown, c.countdownAtEnd);
    for (const auto& column : layer->board().columns()) {
      for (const auto& brick : column) {
        EXPECT_TRUE(!brick->frozen || brick->kind == 1) << "only the boss's colour freezes";
      }
    }
  }
}

TEST_F(FreezeTest, TheIceBallFliesFromTheBossAndTheIceShowsWhenItArrives) {
  openFixture("levels/freeze_step3.xml");
  // Two full moves leave the countdown one short of a throw. The third is made with plain taps,
  // from 6 to 7 as index 2 would go, so that the test can stop at its landing.
  countedMove(0);
  countedMove(1);
  tap(6);
  tap(7);
  landGroup();
  const auto cells = frozenCells(*layer);
  ASSERT_EQ(cells.size(), 1u) << "marked frozen as the third move lands";
  // A reference to the brick itself, kept through the whole flight. The test makes no further
  // move, so the brick stays on the board.
  const brickStruct& target =
      *layer->board().columns()[static_cast<size_t>(cells[0].first)][static_cast<size_t>(cells[0].second)];
  ASSERT_NE(target.iceSprite, nullptr);
  EXPECT_EQ(target.iceSprite->getParent(), target.sprite);
  EXPECT_EQ(target.iceSprite->getOpacity(), 0) << "the ice waits for the ball";

  eng::ParticleSystemQuad* ball = iceBall(*layer);
  ASSERT_NE(ball, nullptr);
  const eng::Vec2 start = ball->getPosition();
  EXPECT_FALSE(ball->isVisible()) << "the boss winds up first";
  // The wind-up and the throw are told apart by time: 0.2 s after the landing the boss is in his
  // drop animation and silent, and by 0.45 s the ball is visible and the throw has sounded. The
  // boss may face either side, so both sets of frames are accepted.
  advance(0.2f, 0.01f);
  EXPECT_TRUE(showsOneOf(layer->characters().boss(), "bad_pers_drop_left%04d.png", 1, 9) ||
              showsOneOf(layer->characters().boss(), "bad_pers_drop_right%04d.png", 1, 9));
  EXPECT_EQ(played("monster_throw.mp3"), 0);
  advance(0.25f, 0.01f);
  EXPECT_TRUE(ball->isVisible());
  EXPECT_EQ(played("monster_throw.mp3"), 1);
  EXPECT_NE(ball->getPosition(), start) << "on its way";

  // The sprite's position is relative to the board node and the ball's to the layer, so the board
  // node's offset is added before they are compared.
  const eng::Vec2 aim = target.sprite->getPosition() + layer->board().boardNode()->getPosition();
  // The ice turning opaque is the sign of arrival. Millisecond steps stop right there, so the ball
  // can be expected within one unit of its target on each axis.
  for (int i = 0; i < 3000 && target.iceSprite->getOpacity() == 0; ++i) step(0.001f);
  EXPECT_EQ(target.iceSprite->getOpacity(), 255);
  EXPECT_NEAR(ball->getPosition().x, aim.x, 1);
  EXPECT_NEAR(ball->getPosition().y, aim.y, 1);
  EXPECT_EQ(played("freeze1.mp3"), 1);
  advance(0.3f, 0.01f);
  EXPECT_TRUE(showsOneOf(target.iceSprite, "brick_freeze_%03d.png", 1, 23)) << "the freeze animation runs";
}

// Six moves at a step of 3 freeze two bricks, and the assertion below confirms that the foot of
// column 0 is one of them. The tap must then lift nothing, leave the column as it was and play the
// wrong sound once more.
TEST_F(FreezeTest, AFrozenFootCannotBeLifted) {
  openFixture("levels/freeze_step3.xml");
  for (int i = 0; i < 6; ++i) countedMove(i);
  ASSERT_TRUE(layer->board().columns()[0].back()->frozen);
  const int wrong = played("wrong.mp3");
  tap(0);
  EXPECT_TRUE(layer->board().tapBricks().empty());
  EXPECT_EQ(kinds(0), (std::vector<int>{4, 1}));
  EXPECT_EQ(played("wrong.mp3"), wrong + 1);
}

// The board is seeded with 7 each time while the effects stream counts up from 0, 1 or 12345. If
// the choice of target drew from the effects stream, the three runs could freeze different cells.
TEST_F(FreezeTest, TheTargetFollowsTheBoardSeedWhateverTheEffectsDraw) {
  std::vector<std::vector<std::pair<int, int>>> targets;
  for (uint32_t effects : {0u, 1u, 12345u}) {
    SCOPED_TRACE(effects);
    eng::seedRandom(7);
    uint32_t next = effects;
    // The lambda holds next by reference, so it must not be called once this pass of the loop has
    // ended. The next pass installs its own source, and the call after the loop removes the last
    // one.
    eng::setRandomSource(eng::RandomStream::Effects, [&next] { return next++; });
    openFixture("levels/freeze_step3.xml");
    for (int i = 0; i < 3; ++i) countedMove(i);
    targets.push_back(frozenCells(*layer));
  }
  // Stands before the ASSERT on purpose: a failing ASSERT returns at once and would leave the
  // lambda installed for later tests.
  eng::setRandomSource(eng::RandomStream::Effects, {});
  ASSERT_EQ(targets[0].size(), 1u);
  EXPECT_EQ(targets[1], targets[0]);
  EXPECT_EQ(targets[2], targets[0]);
}

// The crack starts with 2 hits left: the first hit leaves 1, the second 0, and the third breaks
// it. Its picture number runs the other way, from 0 to 2. The groups come from columns 7, 5 and 3,
// each lifted whole by one tap.
TEST_F(SpecialBricksTest, ACrackedBrickShowsThreePicturesAndBreaksAtTheThirdHitForTheCrackGoal) {
  // Each group of four reds dropped under the crack hits it once.
  openColumns({"9c2", "", "", "1 1 1 1", "", "1 1 1 1", "", "1 1 1 1"});
  // A goal of one crack, so that the count in slot 5 shows which hit is scored as the break.
  layer->flow().setGoals({{5, 1}});
  EXPECT_TRUE(layer->board().columns()[0][0]->sprite->isFrameDisplayed(frame("brick_crack_0.png")));
  move(7, 0);
  ASSERT_EQ(kinds(0), std::vector<int>{9});
  EXPECT_TRUE(layer->board().columns()[0][0]->sprite->isFrameDisplayed(frame("brick_crack_1.png")));
  move(5, 0);
  ASSERT_EQ(kinds(0), std::vector<int>{9});
  EXPECT_TRUE(layer->board().columns()[0][0]->sprite->isFrameDisplayed(frame("brick_crack_2.png")));
  EXPECT_EQ(layer->flow().curCertainColors()[5], 1) << "a hit it survives counts nothing";
  move(3, 0);
  EXPECT_TRUE(kinds(0).empty());
  EXPECT_EQ(layer->flow().curCertainColors()[5], 0);
  // The crack earns no points; meeting the goal wins, and the win adds 20 for each of the 14 empty rows.
  EXPECT_EQ(layer->flow().score(), 3 * 40 + 14 * 20) << "the crack earns no points";
}

// Reds breaking below or beside the metal leave it and its count alone, and the 40 is for the
// reds. The bomb lands in row 0 of the empty column 1 and reaches rows 0 and 1 of column 0: the
// blue earns 10, the metal goes for nothing and the count drops from 1 to 0.
TEST_F(SpecialBricksTest, MetalBreaksOnlyInABlast) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;  // the brick to drop stands in column 7
    int target;
    std::vector<int> after;  // column 0
    int stealCount;
    int score;
  };
  const std::vector<Case> cases = {
      {"below a breaking red group", {"2 8 1 1 1", "", "", "", "", "", "", "1"}, 0, {2, 8}, 1, 40},
      {"beside a breaking red group", {"3 8", "1 1 1", "", "", "", "", "", "1"}, 1, {3, 8}, 1, 40},
      {"beside a bomb", {"2 8", "", "", "", "", "", "", "10"}, 1, {}, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns(c.columns, {.maxBombs = 1, .maxSteal = 1});
    layer->board().stealCount() = 1;  // as if a new row had made it
    move(7, c.target);
    EXPECT_EQ(kinds(0), c.after);
    EXPECT_EQ(layer->board().stealCount(), c.stealCount);
    EXPECT_EQ(layer->flow().score(), c.score) << "metal earns nothing";
  }
}

// The dropped bomb lands in row 1 of column 1, right beside the frozen one. The blast is spent on
// the ice, so the second bomb does not go off as an unfrozen one would. It moves up into the place
// of the blue, and the count falls from 2 to 1 for the dropped bomb alone.
TEST_F(SpecialBricksTest, AFrozenBombFromTheLevelFileStaysPutUntilABlastThawsIt) {
  // A blue over a frozen bomb in column 0, a green in column 1, a bomb to drop in column 2.
  openColumns({"2 10f", "3", "10"}, {.maxBombs = 2});
  ASSERT_TRUE(layer->board().columns()[0].back()->frozen);
  ASSERT_NE(layer->board().columns()[0].back()->iceSprite, nullptr) << "its ice shows";
  EXPECT_EQ(layer->board().bombsCount(), 2);
  tap(0);
  EXPECT_TRUE(layer->board().tapBricks().empty()) << "a frozen bomb does not lift";
  EXPECT_EQ(played("wrong.mp3"), 1);
  // The dropped bomb's blast reaches it: only its ice breaks; the blue and the green go.
  move(2, 1);
  EXPECT_EQ(kinds(0), (std::vector<int>{10}));
  EXPECT_FALSE(layer->board().columns()[0].back()->frozen);
  EXPECT_TRUE(kinds(1).empty());
  EXPECT_EQ(layer->board().bombsCount(), 1);
  tap(0);
  EXPECT_EQ(layer->board().tapBricks().size(), 1u) << "thawed, it lifts like any bomb";
}

TEST_F(SpecialBricksTest, EffectsOfAColumnPinnedByACrackLeaveTheirRecords) {
  struct Case {
    const char* name;
    std::string column;  // a red from column 7 lands under it
    int pinnedEffects;   // exploding sprites and glows tagged for the pinned column
  };
  const std::vector<Case> cases = {
      // Five exploding sprites (four reds and the crack's old picture), their glows, the landed red's glow.
      {"four reds under a crack, the crack hit too", "9c2 1 1 1", 2 * 5 + 1},
      {"four reds in a column without a crack", "2 1 1 1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column, "", "", "", "", "", "", "1"});
    tap(7);
    tap(0);
    // Stops at the landing, while the effects of the break are still in the overlay node to be
    // counted.
    for (int i = 0; i < 2000 && !layer->board().flyingTaps().empty(); ++i) step(0.001f);
    int pinned = 0;
    for (eng::Node* child : layer->board().overlayNode()->getChildren())
      pinned += child->getTag() == 4313 ? 1 : 0;
    EXPECT_EQ(pinned, c.pinnedEffects);
    // The bricks must have let go of their effect sprites by now: the overlay's nodes run on by
    // themselves, and no brick may still point at one.
    for (const auto& column : layer->board().columns()) {
      for (const auto& brick : column) {
        EXPECT_EQ(brick->explodingSprite, nullptr);
        EXPECT_EQ(brick->glowSprite, nullptr);
      }
    }
    // Without a pinned column there is nothing to hold, so the rest of the test applies to the
    // crack case.
    if (c.pinnedEffects == 0) continue;
    // A row that comes while they still burn holds them where they are on screen (once the jolt is over).
    advance(0.12f, 0.01f);
    // Node position plus overlay position gives the place on screen. The overlay can shift when a
    // row comes, so the node positions alone would not show whether an effect stood still.
    std::vector<eng::Vec2> onScreen;
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      if (child->getTag() == 4313)
        onScreen.push_back(child->getPosition() + layer->board().overlayNode()->getPosition());
    }
    layer->board().addOneRow();
    advance(0.16f, 0.01f);
    std::vector<eng::Vec2> held;
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      // After the row the held effects carry a different tag from the one counted above.
      if (child->getTag() == 4314)
        held.push_back(child->getPosition() + layer->board().overlayNode()->getPosition());
    }
    // The loop pairs the two lists by index, so they must be equally long; the pairing also relies
    // on the overlay keeping its children in order.
    ASSERT_EQ(held.size(), onScreen.size());
    for (size_t i = 0; i < held.size(); ++i) {
      EXPECT_NEAR(held[i].x, onScreen[i].x, 0.01f);
      EXPECT_NEAR(held[i].y, onScreen[i].y, 0.01f);
    }
  }
}

// The two dropped reds make column 0 read 9c2 2 1 1 1 1. The blue separates the reds from the
// crack, so the crack takes no hit and keeps the column pinned.
TEST_F(SpecialBricksTest, LiftingAgainFromAPinnedColumnLetsItsBricksFinishBreaking) {
  // The reds break below a blue that hangs from a crack; the blue is lifted before they burst.
  openColumns({"9c2 2 1 1", "", "", "", "", "", "", "1 1"});
  tap(7);
  tap(0);
  for (int i = 0; i < 2000 && !layer->board().flyingTaps().empty(); ++i) step(0.001f);
  // Tapped straight after the landing, before time is advanced, so the four reds are still
  // breaking. The one brick lifted is the blue above them, and the reds must still finish for 4 ×
  // 10 points.
  tap(0);
  EXPECT_EQ(layer->board().tapBricks().size(), 1u);
  advance(2);
  EXPECT_EQ(layer->flow().score(), 40) << "every red broke and scored";
}

}  // namespace
