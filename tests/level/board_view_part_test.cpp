// BoardView on its own: a made-up stage in place of the level layer shows that the board plays out what
// the rules report on its sprites and reaches the level (moves, score, goals, lessons, loss) only through
// the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "board/LevelFile.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/LevelSceneFixture.h"
#include "level/board_view/BoardView.h"

namespace {

// Answers what a test sets and writes down what the board asks of it.
class FakeStage : public BoardStage {
 public:
  eng::Node* parent = nullptr;
  // Set by a test before it touches the board. loseByOverflow also sets lost and finished, so
  // after a loss by height levelLost() and levelFinished() answer true without the test's help.
  bool finished = false, lost = false, stopped = false, isPaused = false;
  // Columns on which the made-up lesson says no; empty lists refuse nothing.
  std::vector<int> refusedLifts, refusedDrops;

  std::vector<bool> moves;  // each counted move, whether it exploded
  // One entry per call, in the order of the calls. The ask lists also keep the asks that were
  // refused, so a test can tell a refusal by the lesson from a touch that never reached it.
  std::vector<int> points, goalColors, liftAsks, dropAsks;
  int endChecks = 0, touchesRefused = 0, landings = 0, lossesByHeight = 0, refusedTransits = 0;
  std::vector<bool> overflowReports;

  eng::Node* layer() override { return parent; }
  bool levelFinished() const override { return finished; }
  bool levelLost() const override { return lost; }
  bool playStopped() const override { return stopped; }
  bool paused() const override { return isPaused; }
  int movesLeft() const override { return -1; }

  void addScore(int p) override { points.push_back(p); }
  void countGoalColor(int goalColor) override { goalColors.push_back(goalColor); }
  void countMove(bool exploded) override { moves.push_back(exploded); }
  void endLevel() override { ++endChecks; }
  void setOverflowed(bool overflowed) override { overflowReports.push_back(overflowed); }
  void loseByOverflow() override {
    ++lossesByHeight;
    lost = finished = true;
  }
  // Sets lost alone, unlike loseByOverflow, so levelFinished() keeps its answer.
  void loseAfterLanding() override { lost = true; }

  bool bossLevel() const override { return false; }
  int bossHealth() const override { return 0; }
  std::vector<int> bossColors() const override { return {}; }
  // bossLevel() answers false, so a call to hitBoss, throwIce or fireballLaunched is an error of
  // the board. ADD_FAILURE marks the test failed and lets it run on.
  void hitBoss() override { ADD_FAILURE() << "no boss on this level"; }
  bool freezeDue() override { return false; }
  void throwIce(float) override { ADD_FAILURE() << "no boss to throw"; }
  eng::Vec2 bossPosition() const override { return {320, 900}; }
  void fireballLaunched() override { ADD_FAILURE() << "no boss to hit"; }
  void fireballHit() override {}
  bool takeHitSound() override { return false; }
  eng::Animation* explosionAnimation() const override { return nullptr; }
  eng::Animation* freezeAnimation() const override { return nullptr; }

  bool firstLessonRuns() const override { return false; }
  bool firstLessonLanding() const override { return false; }
  bool lessonRefusesLift(int column) override {
    // Written down before the answer is worked out, so a refused lift is on the list as well.
    liftAsks.push_back(column);
    return std::find(refusedLifts.begin(), refusedLifts.end(), column) != refusedLifts.end();
  }
  bool lessonRefusesDrop(int column) override {
    dropAsks.push_back(column);
    return std::find(refusedDrops.begin(), refusedDrops.end(), column) != refusedDrops.end();
  }
  void lessonGroupLanded() override { ++landings; }
  void touchRefused() override { ++touchesRefused; }
  bool freezeLessonRuns() const override { return false; }
  void holdForFreezeLesson() override {}
  void runFreezeLesson(float, brickStruct*) override {}

  void showRefusedTransit(int, int, int) override { ++refusedTransits; }
  void showCascadeBonus(eng::Vec2, int) override {}
  void playEffectAfterDelay(eng::Ref*) override {}
  eng::CallFuncO* delayedEffect(const char*) override {
    // A real action that does nothing, so the caller has something to run where the level would
    // give it a sound.
    return eng::CallFuncO::create([](eng::Ref*) {}, nullptr);
  }
};

// Kinds of each column, top first: 1..5 are the colours.
LevelFile levelOf(const std::vector<std::vector<int>>& kinds) {
  LevelFile file;
  file.randColor = 5;
  file.addOneRowTime = 1000;
  // Columns the table leaves out stay empty but exist. The table may not have more than kColumns
  // entries, as the loop below indexes without a check.
  file.columns.resize(LevelFile::kColumns);
  for (size_t c = 0; c < kinds.size(); ++c) {
    for (int kind : kinds[c]) file.columns[c].push_back({kind, false, 0});
  }
  return file;
}

// Puts a BoardView on a running scene with FakeStage as its only way to the level. Touches go
// straight to the view instead of through the dispatcher, so their return value can be checked,
// and time passes only when a test calls advance.
class BoardViewPart : public LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // The stage needs its node before the view is first used, since layer() hands out this
    // pointer. The base SetUp comes earlier still: it makes the scene and sets the
    // General::windowSize that setGeometry takes.
    stage.parent = eng::Node::create();
    scene->addChild(stage.parent, 1);
    eng::SpriteBatch* parts = eng::SpriteBatch::create("ingame_parts.png", 29);
    stage.parent->addChild(parts, 3);
    view.createBatches();
    view.setGeometry(General::windowSize);
    view.buildFrame(parts);
    runScene();
  }

  // Hides the base's open(int), which would open a level in the LevelEditor layer instead of in
  // this view. It can be called again within a test to put another board in place.
  void open(const std::vector<std::vector<int>>& kinds) {
    const LevelFile file = levelOf(kinds);
    view.applyLevelFile(file);
    view.buildColumns(file);
  }

  // A touch on a column, well below the HUD band unless asked.
  bool touchColumn(int column, float y = 400) {
    // 80 units to a column and 40 more to its middle: column 3 is touched 280 units right of the
    // board's left edge.
    eng::Touch touch(1, {view.boardLeftX() + 80.0f * float(column) + 40, y}, {});
    return view.touchBegan(&touch);
  }

  std::vector<int> kinds(int column) const {
    std::vector<int> out;
    for (const auto& brick : view.columns()[size_t(column)]) out.push_back(brick->kind);
    return out;
  }

  // Declared before the view, which is constructed with a reference to it: members are built in
  // this order and destroyed in reverse, so the stage outlives the view.
  FakeStage stage;
  BoardView view{stage};
};

TEST_F(BoardViewPart, ADropCountsOneMoveThroughTheStageAndLandsTheSpritesOnTheirRecords) {
  // The two 2s at the foot of column 0 go onto column 3, which ends in a 4. Nothing matches, so
  // the result is 3, 4, 2, 2 with no points.
  open({{1, 2, 2}, {}, {}, {3, 4}});
  EXPECT_TRUE(touchColumn(0));
  ASSERT_EQ(view.tapBricks().size(), 2u) << "the run of two at the foot";
  EXPECT_EQ(stage.liftAsks, std::vector<int>{0});
  EXPECT_FALSE(touchColumn(3)) << "the drop leaves the touch unclaimed";
  EXPECT_EQ(stage.dropAsks, std::vector<int>{3});
  EXPECT_TRUE(stage.moves.empty()) << "a move counts when the group lands, not when it leaves";
  advance(3);

  EXPECT_EQ(stage.moves, std::vector<bool>{false}) << "one move, nothing broke";
  EXPECT_EQ(stage.landings, 1);
  EXPECT_GE(stage.endChecks, 1);
  EXPECT_TRUE(stage.points.empty());
  EXPECT_TRUE(view.tapBricks().empty());
  EXPECT_TRUE(view.flyingTaps().empty());
  EXPECT_EQ(kinds(0), std::vector<int>{1});
  EXPECT_EQ(kinds(3), (std::vector<int>{3, 4, 2, 2}));
  // The only columns with bricks. Rows 2 and 3 of column 3 are the ones that flew, and they must
  // end under the board's node at their cells like those that never moved.
  for (int c : {0, 3}) {
    const BrickColumn& column = view.columns()[size_t(c)];
    for (size_t r = 0; r < column.size(); ++r) {
      ASSERT_NE(column[r]->sprite, nullptr);
      EXPECT_EQ(column[r]->sprite->getParent(), view.boardNode()) << c << "," << r;
      EXPECT_EQ(column[r]->sprite->getPosition(), view.cellPosition(c, int(r))) << c << "," << r;
    }
  }
}

TEST_F(BoardViewPart, ABreakReportsTheRulesPointsAndGoalColoursToTheStage) {
  open({{1, 2, 2}, {}, {}, {3, 2, 2}});
  // What the rules say the same move breaks.
  Board rules = view.boardValue();
  // Played on a copy, before the view is touched, so the view's own board still has the move ahead
  // of it. Two 2s dropped onto two 2s break all four and leave the 3.
  const MoveResult expected = rules.playMove(0, 3);
  ASSERT_EQ(expected.broken.size(), 4u);

  touchColumn(0);
  touchColumn(3);
  advance(4);

  EXPECT_EQ(stage.moves, std::vector<bool>{true}) << "one move, and it broke";
  // The total is compared, as the points may reach the stage in more than one call.
  EXPECT_EQ(std::accumulate(stage.points.begin(), stage.points.end(), 0), expected.points);
  std::vector<int> goals;
  for (int kind : expected.broken) goals.push_back(traitsOf(kind).goalColor);
  // Compares order too: one goal colour for each broken brick, in the order the rules list them.
  EXPECT_EQ(stage.goalColors, goals);
  EXPECT_EQ(kinds(3), std::vector<int>{3});
  EXPECT_EQ(view.cascadeTestsPending(), 0);
  EXPECT_GE(stage.endChecks, 1) << "the settled board asks for the end check";
}

TEST_F(BoardViewPart, TheStageRefusesLiftsDropsAndTouchesWhilePlayDoesNotRun) {
  open({{1, 2, 2}, {}, {}, {3, 4}});
  stage.refusedLifts = {0};
  EXPECT_FALSE(touchColumn(0)) << "a refused lift leaves the touch to the lesson";
  EXPECT_EQ(stage.liftAsks, std::vector<int>{0});
  EXPECT_TRUE(view.tapBricks().empty());
  EXPECT_EQ(kinds(0), (std::vector<int>{1, 2, 2}));

  // The same board goes on: the refused lift changed nothing, so column 0 can now be lifted and
  // only the drop is refused.
  stage.refusedLifts.clear();
  stage.refusedDrops = {3};
  ASSERT_TRUE(touchColumn(0));
  EXPECT_FALSE(touchColumn(3));
  advance(1);
  EXPECT_EQ(view.tapBricks().size(), 2u) << "a refused drop keeps the group lifted";
  EXPECT_TRUE(view.flyingTaps().empty());
  EXPECT_TRUE(stage.moves.empty());

  struct Case {
    const char* name;
    // The stage's flag to raise for this case; null where the height of the touch alone is the
    // reason.
    bool FakeStage::*flag;
    float y;
  };
  const Case cases[] = {{"play stopped", &FakeStage::stopped, 400},
                        {"paused", &FakeStage::isPaused, 400},
                        {"finished", &FakeStage::finished, 400},
                        {"over the HUD", nullptr, 900}};
  // The group from column 0 is still lifted here, so a touch that got through would ask to drop on
  // column 1. An unchanged dropAsks therefore shows that the touch was stopped earlier.
  for (const Case& c : cases) {
    if (c.flag) stage.*c.flag = true;
    const int refusedBefore = stage.touchesRefused;
    const size_t asksBefore = stage.dropAsks.size();
    EXPECT_FALSE(touchColumn(1, c.y)) << c.name;
    EXPECT_EQ(stage.touchesRefused, refusedBefore + 1) << c.name;
    EXPECT_EQ(stage.dropAsks.size(), asksBefore) << c.name << ": the board never got as far as the drop";
    // Lowered again so that the next case is refused for its own reason only.
    if (c.flag) stage.*c.flag = false;
  }
}

TEST_F(BoardViewPart, ARowOnAFullBoardLosesThroughTheStageAndARowOnALowOneComes) {
  open({{1, 2, 3}, {4, 5}});
  view.addOneRow();
  EXPECT_EQ(stage.overflowReports, std::vector<bool>{false});
  EXPECT_EQ(stage.lossesByHeight, 0);
  // The row reaches the empty columns too, and its brick goes in at the front, which is the top:
  // column 0 grows from three bricks to four.
  for (int c = 0; c < BoardView::kColumns; ++c) {
    const BrickColumn& column = view.columns()[size_t(c)];
    ASSERT_FALSE(column.empty()) << c;
    EXPECT_NE(column.front()->sprite, nullptr) << "the new row's brick has its picture, column " << c;
  }
  EXPECT_EQ(view.columns()[0].size(), 4u);

  std::vector<int> full;
  // Alternates 1, 2, 1, 2 up to the capacity, so no two neighbours in the column are alike.
  for (int r = 0; r < Board::kCapacity; ++r) full.push_back(1 + r % 2);
  open({full});
  view.addOneRow();
  EXPECT_EQ(stage.lossesByHeight, 1);
  EXPECT_EQ(view.columns()[0].size(), full.size()) << "no row comes onto a full column";
  advance(1);
  EXPECT_EQ(view.platformGlow()->getOpacity(), 255) << "the platform lights up";
}

}  // namespace
