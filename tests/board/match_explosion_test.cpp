// Matches of four or more, blasts of bombs and lightning, and cascades with their 110-point waves.
#include <algorithm>

#include "board/lift_scenario.h"
#include "engine/ParticleSystem.h"
#include "particle_nodes/ParticleSystemAnim.h"

namespace {

using MatchTest = BoardScenarioTest;

// Each case drops one red from column 7. The group is counted with the landed brick, so three reds
// in the column make four with it, and every brick that breaks earns 10. In the L case column 0
// becomes 2 1 1 beside 3 1 1 1: two and three touching reds, five in all, for 50. In the corner
// case the reds stand in rows 0 and 1 of column 0 and rows 2 and 3 of column 1, so they meet
// diagonally and nothing breaks. The thawing red counts towards the four but earns nothing: 30,
// not 40.
TEST_F(MatchTest, GroupsOfFourOrMoreBreakWhole) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;  // the group to lift stands in column 7
    int target;
    std::vector<std::vector<int>> after;  // columns 0..3 once the board settled
    int score;
  };
  const std::vector<Case> cases = {
      {"three touching reds stay", {"2 1 1"}, 0, {{2, 1, 1, 1}}, 0},
      {"a fourth red breaks the column's run", {"2 1 1 1"}, 0, {{2}}, 40},
      {"five in a row", {"2 1 1 1 1"}, 0, {{2}}, 50},
      {"an L across two columns, with a far red of the group", {"2 1", "3 1 1 1"}, 0, {{2}, {3}}, 50},
      {"groups touching only at a corner stay apart", {"1 1 3", "3 3 1"}, 1, {{1, 1, 3}, {3, 3, 1, 1}}, 0},
      {"a frozen red thaws and stays", {"2 1f 1 1"}, 0, {{2, 1}}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> columns = c.columns;
    // Pads with empty columns so that the brick pushed next stands at index 7, where move() lifts
    // it.
    columns.resize(7);
    columns.push_back("1");
    openColumns(columns);
    move(7, c.target);
    for (size_t col = 0; col < c.after.size(); ++col) EXPECT_EQ(kinds(static_cast<int>(col)), c.after[col]);
    EXPECT_EQ(layer->flow().score(), c.score);
    // Checks the bricks that survive in all eight columns, not just the listed ones: a mark left
    // behind would carry over into the next search for groups.
    for (const auto& column : layer->board().columns()) {
      for (const auto& brick : column) {
        EXPECT_FALSE(brick->visited || brick->exploding || brick->shifted) << "marks are cleared";
        EXPECT_FALSE(brick->frozen);
      }
    }
  }
}

// The dropped bomb lands in row 5 of column 1, so of the cells around it just row 4 of columns 0
// to 2 holds bricks: three bricks, 30 points. In the last case it lands in row 2 and reaches the 3
// beside and the bomb above; that bomb's own blast reaches row 0, which clears the 2 and the 4 as
// well. Three colour bricks make 30 again, the bombs adding nothing.
TEST_F(MatchTest, BombAndLightningBlasts) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;  // the blast brick to lift stands in column 7
    std::string blast;
    int target;
    std::vector<std::vector<int>> after;
    int score;
  };
  const std::vector<Case> cases = {
      {"lightning takes its whole column, metal included", {"2 8 3 4"}, "7", 0, {{}}, 30},
      {"lightning dropped into an empty column stays", {""}, "7", 0, {{7}}, 0},
      {"a bomb takes the eight cells around it",
       {"2 3 4 5 1", "5 4 3 2 1", "1 2 3 4 5"},
       "10",
       1,
       {{2, 3, 4, 5}, {5, 4, 3, 2}, {1, 2, 3, 4}},
       30},
      {"a bomb next to the bomb goes off too", {"2 3", "4 10"}, "10", 1, {{}, {}}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> columns = c.columns;
    columns.resize(7);
    columns.push_back(c.blast);
    openColumns(columns);
    move(7, c.target);
    for (size_t col = 0; col < c.after.size(); ++col) EXPECT_EQ(kinds(static_cast<int>(col)), c.after[col]);
    EXPECT_EQ(layer->flow().score(), c.score) << "blast bricks earn nothing";
  }
}

TEST_F(MatchTest, ABombBlastPlaysItsSoundAndLowersTheCount) {
  openColumns({"2", "", "", "", "", "", "", "10"}, {.maxBombs = 3});
  // The bomb written in the level is counted on opening, which gives the blast a count to lower.
  ASSERT_EQ(layer->board().bombsCount(), 1);
  move(7, 0);
  EXPECT_EQ(layer->board().bombsCount(), 0);
  EXPECT_EQ(played("expl.mp3"), 1);
}

// The four reds hit the crack above them once, taking its 2 down to 1. The blue over it is
// untouched because the spread ends at the crack, and the 40 points come from the reds alone.
TEST_F(MatchTest, ACrackedBrickTakesHitsAndStopsTheSpread) {
  openColumns({"2 9c2 1 1 1", "", "", "", "", "", "", "1"});
  move(7, 0);
  EXPECT_EQ(kinds(0), (std::vector<int>{2, 9}));
  EXPECT_EQ(layer->board().columns()[0][1]->crack, 1);
  EXPECT_EQ(layer->flow().score(), 40);
}

TEST_F(MatchTest, CascadeWavesScore110EachWithARisingChime) {
  openFixture("match_cascade.xml");
  // Six seconds instead of the usual three, so that all three breaks of the chain are over before
  // the board and the score are read.
  move(3, 2, 6);
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(kinds(c).empty()) << "column " << c;
  // 4 blues, then 110 and 4 reds, then 110 and 5 greens.
  EXPECT_EQ(layer->flow().score(), 40 + 110 + 40 + 110 + 50);
  EXPECT_EQ(layer->hud().scoreLabel()->getString(), "  350/1000 ");
  // Pitches are kept in the order they were played. Three breaks give two chimes, since the first
  // break, made by the drop itself, is no cascade wave.
  std::vector<float> chimes;
  for (const auto& e : audio->effects) {
    if (e.file == "star.mp3") chimes.push_back(e.pitch);
  }
  ASSERT_EQ(chimes.size(), 2u);
  EXPECT_FLOAT_EQ(chimes[0], 1.2f);
  EXPECT_FLOAT_EQ(chimes[1], 1.3f);
  EXPECT_EQ(layer->board().comboStep(), 1) << "back to the start when the chain ends";
}

TEST_F(MatchTest, BricksThatMoveUpUnderAHoleAreTestedAgainEvenFarBelow) {
  // Four blues break in columns 1 and 2. In column 1 the yellow below them moves up, and so do the two
  // reds below the yellow: beside the reds of column 0 they make a group of four, which breaks.
  openColumns({"4 4 1 1", "3 2 2 5 1 1", "5 5 2", "", "", "", "", "2"});
  // The dropped blue makes column 2 read 5 5 2 2, touching column 1's blues in row 2. Once the
  // four are gone, column 1's reds rise from rows 4 and 5 to rows 2 and 3, level with those of
  // column 0. The yellows end up touching too, but they are three and stay.
  move(7, 2, 5);
  EXPECT_EQ(kinds(0), (std::vector<int>{4, 4}));
  EXPECT_EQ(kinds(1), (std::vector<int>{3, 5}));
  EXPECT_EQ(kinds(2), (std::vector<int>{5, 5}));
  EXPECT_EQ(layer->flow().score(), 40 + 110 + 40);
}

// Goals are indexed apart from brick kinds: red, kind 1, counts in slot 0, and cracks, kind 9, in
// slot 5. A count of 0 must not fall below zero, and -1 marks a colour without a goal. A crack
// written 9c0 breaks at its next hit, while 9c2 outlasts this one.
TEST_F(MatchTest, BrokenBricksCountDownTheirCollectGoal) {
  struct Case {
    const char* name;
    std::string column;  // a red dropped from column 7 lands under it
    int goalColor;
    int countBefore;
    int countAfter;
  };
  const std::vector<Case> cases = {
      {"four reds count down the red goal", "2 1 1 1", 0, 6, 2},
      {"a met goal stays met", "2 1 1 1", 0, 0, 0},
      {"a colour that is no goal stays none", "2 1 1 1", 1, -1, -1},
      {"a cracked brick's last hit counts for the crack goal", "2 9c0 1 1 1", 5, 1, 0},
      {"a cracked brick that survives counts nothing", "2 9c2 1 1 1", 5, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openColumns({c.column, "", "", "", "", "", "", "1"});
    layer->flow().setGoals({{c.goalColor, 6}});
    // Comes after setGoals so that the case's own count replaces the 6 given there, including the
    // -1 that makes the colour no goal.
    layer->flow().setColorLeft(c.goalColor, c.countBefore);
    move(7, 0);
    EXPECT_EQ(layer->flow().curCertainColors()[static_cast<size_t>(c.goalColor)], c.countAfter);
  }
}

TEST_F(MatchTest, BrokenMetalShowsAGreyShardPuffKeepingTheDefinitionsVariances) {
  openColumns({"2 8", "", "", "", "", "", "", "7"}, {.maxLights = 1, .maxSteal = 1});
  tap(7);
  tap(0);
  // The group's trail shares the effects layer; the puff is the system that comes after the landing.
  for (float t = 0; t < 2 && !layer->board().flyingTaps().empty(); t += 1.0f / 60) step(1.0f / 60);
  // Snapshot of the effects present at landing. The search below skips these nodes, so a trail
  // that is still burning cannot be taken for the puff.
  const std::vector<eng::Node*> before = layer->board().overlayNode()->getChildren();
  eng::ParticleSystemQuad* puff = nullptr;
  // Looks after every frame, because the puff is a short-lived node that a long advance could step
  // past. Two seconds bound the wait if none appears.
  for (float t = 0; t < 2 && !puff; t += 1.0f / 60) {
    step(1.0f / 60);
    for (eng::Node* child : layer->board().overlayNode()->getChildren()) {
      auto* system = dynamic_cast<eng::ParticleSystemQuad*>(child);
      if (system && child->getTag() == 1147 && !dynamic_cast<ParticleSystemAnim*>(child) &&
          std::find(before.begin(), before.end(), child) == before.end())
        puff = system;
    }
  }
  ASSERT_NE(puff, nullptr);
  // A fresh load of the definition to compare with: size, life, duration, gravity and colours are
  // set for the puff, while the variances must still equal those in the file.
  const eng::EmitterConfig& definition = eng::ParticleSystemQuad::create("blue_block.plist")->config();
  const eng::EmitterConfig& config = puff->config();
  EXPECT_FLOAT_EQ(config.startSize, 20);
  EXPECT_FLOAT_EQ(config.startSizeVar, definition.startSizeVar);
  EXPECT_FLOAT_EQ(config.life, 1);
  EXPECT_FLOAT_EQ(config.lifeVar, definition.lifeVar);
  EXPECT_FLOAT_EQ(config.duration, 0.25f);
  EXPECT_FLOAT_EQ(config.gravity.y, -400);
  EXPECT_FLOAT_EQ(config.startColor.r, 0.5f);
  EXPECT_FLOAT_EQ(config.endColor.a, 0);
}

// The four reds break, leaving the 2 and the 3 in the top row. The expected text therefore has one
// row, its six empty columns written as 0.
TEST_F(MatchTest, TheBoardIsReadBackAsTheLogWritesIt) {
  openColumns({"2 1 1 1", "3", "", "", "", "", "", "1"});
  move(7, 0);
  EXPECT_EQ(layer->currentBlocksLines(),
            (std::vector<std::string>{"1", "const int LevelEditor::colorsArr[8][8]= {{2,3,0,0,0,0,0,0},"}));
}

}  // namespace
