// The board while things move: fireballs to the boss, a new row from the timer under a lifted group, and a
// pause in the middle of an explosion.
#include "board/lift_scenario.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "widgets/TouchableSprite.h"

namespace {

using BoardInMotion = BoardScenarioTest;

constexpr int kEffectTag = 64;
constexpr int kFireballZ = 4;

// A fireball is told by its tag and z-order together, among the layer's direct children. The
// pointers are not retained, so a caller that looks at one after it has left the layer must retain
// it first.
std::vector<eng::Node*> fireballs(const LevelEditor& layer) {
  std::vector<eng::Node*> out;
  for (eng::Node* child : layer.getChildren()) {
    if (child->getTag() == kEffectTag && child->getZOrder() == kFireballZ) out.push_back(child);
  }
  return out;
}

TEST_F(BoardInMotion, ABossColourBreakSendsOneFireballPerBrickToTheBoss) {
  struct Case {
    const char* name;
    int kind;  // of the four that break
    size_t fireballs;
    int bossHealth;
  };
  for (Case c : {Case{"boss colour", 1, 4, 26}, Case{"another colour", 2, 0, 30}}) {
    SCOPED_TRACE(c.name);
    eng::setRandomSource(eng::RandomStream::Board, [] { return 0u; });  // the boss colour is red
    const std::string k = std::to_string(c.kind);
    // Column 0 holds three bricks of the kind and column 1 a single one. Tapping column 1 lifts
    // the single brick, and tapping column 0 sends it there to complete the four.
    openColumns({k + " " + k + " " + k, k}, {.randColor = 2, .maxBossHealth = 30, .bossMaxColors = 1});
    // Boss colours count from 0 and brick kinds from 1, so colour 0 is kind 1, the one the first
    // case breaks.
    ASSERT_EQ(layer->flow().bossColors()[0], 0);
    tap(1);
    tap(0);
    // Stepping stops at the first points, or after two seconds, so that the fireballs are still in
    // the air when they are counted.
    for (float t = 0; t < 2 && layer->flow().score() == 0; t += 1.0f / 60) step(1.0f / 60);
    advance(0.2f);  // the four have burst, one after another
    EXPECT_EQ(layer->flow().score(), 40);
    EXPECT_EQ(layer->flow().bossHealth(), c.bossHealth) << "each boss-colour break costs the boss one";
    std::vector<eng::Node*> flying = fireballs(*layer);
    ASSERT_EQ(flying.size(), c.fireballs);
    if (!flying.empty()) {
      // The extra reference keeps the node alive once the layer drops it; without it the position
      // and parent checks below would read a freed object.
      flying[0]->retain();
      EXPECT_GT(layer->getChildByTag(280)->getOpacity(), 0) << "the boss colour's icon glows";
      advance(3);
      EXPECT_EQ(flying[0]->getPosition(), layer->characters().boss()->getPosition())
          << "it ends its curve on the boss";
      EXPECT_EQ(flying[0]->getParent(), nullptr) << "and is gone";
      flying[0]->release();
    }
    EXPECT_TRUE(fireballs(*layer).empty());
  }
}

TEST_F(BoardInMotion, ARowFromTheTimerPassesUnderALiftedGroupThatStillLandsAtTheFoot) {
  eng::setRandomSource(eng::RandomStream::Board, [] { return 2u; });  // new bricks are green
  openColumns({"1 2", "4 5"}, {.rowTime = 2});
  tap(0);  // the blue foot hangs on the bottom line
  advance(0.5f);
  ASSERT_EQ(layer->board().tapBricks().size(), 1u);
  const eng::Vec2 hanging = layer->board().tapNode()->getPosition();
  // This makes 2.7 s in all: past the 2 s row time once and short of 4 s, so exactly one row
  // comes.
  advance(2.2f);  // the timer's row comes while the group hangs
  EXPECT_EQ(kinds(1), (std::vector<int>{3, 4, 5}));
  // Column 0 was 1, 2. The lifted 2 is no longer in the column, so the new green 3 stands above
  // the 1 alone.
  EXPECT_EQ(kinds(0), (std::vector<int>{3, 1}));
  EXPECT_EQ(layer->board().tapNode()->getPosition(), hanging);
  EXPECT_FALSE(layer->flow().levelLost());
  tap(1);
  advance(1);
  // The landing place is worked out from the column as it is now: the 2 lands in row 3, where it
  // would have been row 2 before the timer's row pushed the column down.
  EXPECT_EQ(kinds(1), (std::vector<int>{3, 4, 5, 2}));
  EXPECT_EQ(layer->board().columns()[1][3]->sprite->getPosition(), layer->cellPosition(1, 3));
}

TEST_F(BoardInMotion, PausingMidExplosionFreezesTheBoardAndResumingFinishesIt) {
  // The test advances 3.45 s outside the pause, less than the 5 s row time, so no new row disturbs
  // the final columns.
  openColumns({"3 1 1 1", "2 1", "", "4 4"}, {.rowTime = 5});
  tap(1);
  tap(0);  // four reds: they start to break on landing
  tap(3);
  tap(2);  // a second group, still flying when the pause comes
  advance(0.45f);
  // If the second group had already landed, back() below would have nothing to return and the
  // pause would prove little.
  ASSERT_FALSE(layer->board().flyingTaps().empty());
  const int scoreBefore = layer->flow().score();
  eng::ParticleSystemQuad* shards = nullptr;
  for (eng::Node* child : layer->board().overlayNode()->getChildren())
    if (auto* p = dynamic_cast<eng::ParticleSystemQuad*>(child); p && p->getParticleCount() > 0) shards = p;
  ASSERT_NE(shards, nullptr) << "a burst is under way";
  eng::Node* flying = layer->flyingGroupNode(*layer->board().flyingTaps().back());
  // The values are compared exactly, so the slightest movement of a particle, the group or the
  // timer bar during the pause fails the test. Keep the order of the first entries: paused[1] is
  // read below as the row timer's elapsed time.
  auto snapshot = [&] {
    std::vector<float> s = {static_cast<float>(layer->flow().score()), layer->board().rowTimerElapsed(),
                            layer->board().rowTimerBar()->getScaleX(), flying->getPosition().y,
                            static_cast<float>(shards->getParticleCount())};
    for (int i = 0; i < shards->getParticleCount(); ++i)
      s.push_back(shards->getParticles()[static_cast<size_t>(i)].pos.y);
    return s;
  };

  layer->pauseOrResumeActions(true);
  const std::vector<float> paused = snapshot();
  advance(2);
  EXPECT_EQ(snapshot(), paused);

  layer->pauseOrResumeActions(false);
  advance(3);
  // A brick is worth ten points, so 30 more means that at least three of the four reds broke after
  // the pause.
  EXPECT_GE(layer->flow().score(), scoreBefore + 30) << "the rest of the group breaks";
  EXPECT_EQ(kinds(0), (std::vector<int>{3}));
  EXPECT_EQ(kinds(2), (std::vector<int>{4, 4})) << "the flying group lands";
  EXPECT_GT(layer->board().rowTimerElapsed(), paused[1]) << "the row timer runs again";
}

}  // namespace
