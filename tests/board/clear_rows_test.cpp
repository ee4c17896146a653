// The second chance after an overflow: five rows go, the board slides back, pinned columns break at the
// player's line instead.
#include "board/lift_scenario.h"
#include "engine/ParticleSystem.h"
#include "particle_nodes/ParticleSystemAnim.h"

namespace {

constexpr int kEffectTag = 64;
constexpr int kParticleTag = 1147;

// Drives a level through the overflow and the second chance. A test calls overflow first, which
// leaves the board lost and paused, then takeOffer, which clears the rows and resumes play 0.4 s
// later. Times in the tests count from the clearing, so those 0.4 s belong to them.
class ClearRowsTest : public BoardScenarioTest {
 protected:
  // The row timer finds the overflow; the failure window then holds the board still.
  void overflow(const std::string& fixture) {
    openFixture(fixture);
    // At most 200 frames, about 3.3 s, are given for the row timer to find the overflow, so a
    // fixture that never overflows fails at the assertion instead of looping on.
    for (int i = 0; i < 200 && !layer->flow().levelLost(); ++i) step(1.0f / 60);
    ASSERT_TRUE(layer->flow().levelLost());
    ASSERT_TRUE(layer->flow().overflowed());
    advance(0.5f);  // the last row, if one came, has settled
    layer->pauseOrResumeActions(true);
  }

  // The clearing as the continue offer runs it: play resumes 0.4 s later.
  void takeOffer() {
    layer->clearRowsAfterOverflow();
    // Steps of 0.01 s are finer than a frame, so that checks just before and just after a timed
    // event fall on the right side of it.
    advance(0.4f, 0.01f);
    layer->resumeGame();
  }

  // Adds the parent's offset to the node's own. Ice in the overlay and bricks in the board's batch
  // have different parents, so their own positions can't be compared directly. It goes up one
  // level and ignores scale.
  eng::Vec2 onScreen(const eng::Node* node) const {
    return node->getPosition() + node->getParent()->getPosition();
  }

  int effectsOf(bool (*what)(eng::Node*)) const {
    int count = 0;
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) count += what(child) ? 1 : 0;
    return count;
  }

  // Colour bursts and shard puffs carry the same tag, so the class tells them apart: a burst is a
  // ParticleSystemAnim, and a puff is a particle system that is not.
  static bool isColourBurst(eng::Node* node) {
    return node->getTag() == kParticleTag && dynamic_cast<ParticleSystemAnim*>(node);
  }
  static bool isShardPuff(eng::Node* node) {
    return node->getTag() == kParticleTag && !dynamic_cast<ParticleSystemAnim*>(node) &&
           dynamic_cast<eng::ParticleSystemQuad*>(node);
  }
};

TEST_F(ClearRowsTest, FiveRowsGoAndPinnedColumnsBreakAtThePlayersLine) {
  using Kinds = std::vector<int>;
  struct Case {
    const char* name;
    const char* fixture;
    std::vector<Kinds> after;  // columns 0..7
    int bursts;                // bricks of pinned columns that break
  };
  // Rows count from 0. With the crack in row 2, the two bricks above it give way to holes (11),
  // the crack and the bricks below stay, and rows 9 to 12 break, which makes four bursts. With the
  // crack in row 13, the eight bricks left above it stand at the top, and five holes fill rows 8
  // to 12.
  const std::vector<Case> cases = {
      {"a column of 14 keeps 9; short columns empty",
       "levels/clear_plain.xml",
       {{1, 2, 3, 4, 5, 1, 2, 3, 4}, {}, {}, {3, 4}, {}, {}, {}, {}},
       0},
      {"a crack at element 2 of 13: holes above it, rows 9 to 12 break",
       "levels/clear_crack_top.xml",
       {{11, 11, 9, 3, 4, 5, 1, 2, 3}, {5, 1, 2, 3, 4, 5, 1, 2, 3}, {}, {}, {}, {}, {}, {}},
       4},
      {"a crack at the foot: nothing below it breaks",
       "levels/clear_crack_foot.xml",
       {{1, 2, 3, 4, 5, 1, 2, 3, 11, 11, 11, 11, 11, 9}, {}, {}, {}, {}, {}, {}, {}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overflow(c.fixture);
    const int burstsBefore = effectsOf(isColourBurst);
    takeOffer();
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(kinds(col), c.after[static_cast<size_t>(col)]) << "column " << col;
    EXPECT_EQ(effectsOf(isColourBurst), burstsBefore) << "nothing breaks before 0.65 s";
    // With the 0.4 s of takeOffer this makes 0.7 s, just past the 0.65 s at which the bricks
    // break.
    advance(0.3f, 0.01f);
    EXPECT_EQ(effectsOf(isColourBurst), burstsBefore + c.bursts);
    EXPECT_TRUE(layer->board().removedTopBricks().empty())
        << "the sprites taken off went at the end of the slide";
    EXPECT_EQ(layer->flow().score(), 0) << "no points for a second chance";
  }
}

TEST_F(ClearRowsTest, TheBoardReadsBackFiveRowsShorter) {
  overflow("levels/clear_plain.xml");
  // The longest column sets the row count, so 14 here must become 9 below.
  ASSERT_EQ(layer->currentBlocksLines().front(), "14");
  takeOffer();
  advance(0.5f);
  // Columns 0 and 3 are the ones with bricks left, nine and two of them; the emptied columns read
  // 0 in each row.
  EXPECT_EQ(layer->currentBlocksLines(), (std::vector<std::string>{
                                             "9",
                                             "const int LevelEditor::colorsArr[8][8]= {{1,0,0,3,0,0,0,0},",
                                             "{2,0,0,4,0,0,0,0},",
                                             "{3,0,0,0,0,0,0,0},",
                                             "{4,0,0,0,0,0,0,0},",
                                             "{5,0,0,0,0,0,0,0},",
                                             "{1,0,0,0,0,0,0,0},",
                                             "{2,0,0,0,0,0,0,0},",
                                             "{3,0,0,0,0,0,0,0},",
                                             "{4,0,0,0,0,0,0,0}};",
                                         }));
}

TEST_F(ClearRowsTest, SlidingColumnsMoveUpFiveRowsWhilePinnedOnesStayPut) {
  struct Case {
    const char* name;
    const char* fixture;
    size_t watchedRow;  // in column 0, after the clearing
    float rise;
  };
  // A rise of 250 is five rows of 50. A pinned column has a rise of 0, both at the crack and below
  // it.
  const std::vector<Case> cases = {
      {"the foot of a column without a crack", "levels/clear_plain.xml", 8, 250},
      {"a crack", "levels/clear_crack_top.xml", 2, 0},
      {"a brick below a crack", "levels/clear_crack_top.xml", 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overflow(c.fixture);
    layer->clearRowsAfterOverflow();
    // The row is looked up after the clearing, when the columns already have their new order,
    // though the sprites have yet to slide.
    const eng::Sprite* watched = layer->board().columns()[0][c.watchedRow]->sprite;
    ASSERT_NE(watched, nullptr);
    // Taken before any time passes, so this is where the slide starts.
    const eng::Vec2 before = onScreen(watched);
    // The board is still held by the failure window while it slides.
    for (float t : {0.3f, 0.1f, 0.1f}) {
      advance(t, 0.01f);
      // Pinned bricks are checked at 0.3, 0.4 and 0.5 s too, as one that slid away and came back
      // would pass a check at the end alone.
      if (c.rise == 0) {
        EXPECT_NEAR(onScreen(watched).y, before.y, 0.5f);
      }
    }
    layer->resumeGame();
    advance(0.4f, 0.01f);
    EXPECT_NEAR(onScreen(watched).y, before.y + c.rise, 0.5f);
    // A brick's own position must agree with its new row, and not just its place on the screen:
    // row 8 stands 400 below the top.
    EXPECT_FLOAT_EQ(watched->getPosition().y,
                    layer->board().boardTopY() - 50.0f * static_cast<float>(c.watchedRow))
        << "the sprite stands in its cell";
  }
}

TEST_F(ClearRowsTest, IceBreaksOverItsBrickAMomentAfterTheOffer) {
  struct Case {
    const char* name;
    const char* fixture;
    int column;
    size_t row;  // after the clearing
    int kind;
  };
  const std::vector<Case> cases = {
      {"in a sliding column", "levels/clear_plain.xml", 3, 0, 3},
      {"below a crack", "levels/clear_crack_top.xml", 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overflow(c.fixture);
    const int puffs = effectsOf(isShardPuff);
    takeOffer();
    const brickStruct& brick = *layer->board().columns()[static_cast<size_t>(c.column)][c.row];
    // The brick is free of its ice at once in the model, while the ice picture lives on in the
    // overlay until it bursts.
    EXPECT_FALSE(brick.frozen);
    EXPECT_EQ(brick.iceSprite, nullptr);
    eng::Node* ice = nullptr;
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      // The brick no longer points to its ice, so the picture is found in the overlay by its tag
      // and by being a sprite.
      if (child->getTag() == kEffectTag && dynamic_cast<eng::Sprite*>(child)) ice = child;
    }
    ASSERT_NE(ice, nullptr);
    advance(0.2f, 0.01f);  // 0.6 s: sliding
    EXPECT_NEAR(onScreen(ice).y, onScreen(brick.sprite).y, 0.5f) << "the ice stays over its brick";
    EXPECT_EQ(effectsOf(isShardPuff), puffs);
    // Now at 0.7 s: the puff comes between this check and the one at 0.6 s.
    advance(0.1f, 0.01f);
    EXPECT_EQ(effectsOf(isShardPuff), puffs + 1);
    EXPECT_EQ(kinds(c.column)[c.row], c.kind) << "the brick stays";
  }
}

TEST_F(ClearRowsTest, BlastAndMetalBricksTakenOffGiveTheirCountsBack) {
  overflow("levels/clear_plain.xml");
  // Metal read from a file is not counted, so the counter would start at 0 and show nothing; set
  // to 1, it must come back to 0 once the metal is taken off.
  layer->board().stealCount() = 1;  // as if a row had made the metal
  ASSERT_EQ(layer->board().bombsCount(), 1);
  ASSERT_EQ(layer->board().lightsCount(), 1);
  takeOffer();
  EXPECT_EQ(layer->board().bombsCount(), 0);
  EXPECT_EQ(layer->board().lightsCount(), 0);
  EXPECT_EQ(layer->board().stealCount(), 0);
}

}  // namespace
