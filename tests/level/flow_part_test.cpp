// LevelFlow on its own: a made-up stage in place of the level layer and a made-up map behind it show that
// the end check decides once, a win's stars, bonuses and saved progress follow the counters, and the goals
// end the level, all through what the flow asks of its stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/LevelFile.h"
#include "engine/Store.h"
#include "level/flow/LevelFlow.h"
#include "level/flow/MapLink.h"
#include "map/MapLevelLink.h"
#include "shell/GameData.h"
#include "shell/ObjCCalls.h"

namespace {

// Answers what a test sets and writes down what the flow asks of it.
class FakeFlowStage : public FlowStage {
 public:
  int index = 0;
  bool boss = false, chain = false;
  int rows = 0;
  std::vector<std::string> calls;
  std::vector<int> goalCounts;

  int levelIndex() const override { return index; }
  bool bossLevel() const override { return boss; }
  int bossColorCount() const override { return boss ? 1 : 0; }
  bool chainRunning() const override { return chain; }
  int emptyRows() const override { return rows; }
  void showScore(int points) override { calls.push_back("score " + std::to_string(points)); }
  void showMoves() override { calls.emplace_back("moves"); }
  void showBossHealth() override { calls.emplace_back("health"); }
  void showGoalCounted(int goalColor, int left) override {
    calls.push_back("goal " + std::to_string(goalColor) + " " + std::to_string(left));
  }
  void stopBoard() override { calls.emplace_back("stop"); }
  void showWin(int emptyRows, int movesLeft) override {
    calls.push_back("win " + std::to_string(emptyRows) + " " + std::to_string(movesLeft));
  }
  void showLoss() override { calls.emplace_back("loss"); }
  void showMoveBonus(int score) override { calls.push_back("bonus " + std::to_string(score)); }
  void stopHeroIdle() override { calls.emplace_back("hero stops"); }
  void stopBossIdle() override { calls.emplace_back("boss stops"); }

  int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

// The run's progress as a map keeps it, in memory.
class FakeMap : public level::MapLink {
 public:
  bool built = true;
  int current = 0, total = 0, unlocked = 1;
  std::vector<int> starsShown;

  bool mapBuilt() const override { return built; }
  int currentLevelNumber() const override { return current + 1; }
  void setCurrentLevel(int index) override { current = index; }
  int totalScore() const override { return total; }
  void setTotalScore(int score) override { total = score; }
  int unlockedLevelsCount() const override { return unlocked; }
  void setUnlockedLevelsCount(int count) override { unlocked = count; }
  bool connectionOfferDue() const override { return false; }
  void showStarsOnRoll(int levelIndex) override { starsShown.push_back(levelIndex); }
  void backToMap() override {}
};

class FlowPart : public ::testing::Test {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    storePath =
        std::filesystem::path(QV_BINARY_DIR) / "flow_part_stores" / (std::string(info->name()) + ".db");
    std::filesystem::create_directories(storePath.parent_path());
    std::filesystem::remove(storePath);
    ASSERT_TRUE(eng::Store::instance().open(storePath.string()));
    GameData::init();
    level::installMapLink(&map);
  }
  void TearDown() override {
    // The real map's side again, for the scene tests of this program.
    map::linkLevelsToMap();
    eng::Store::instance().close();
    std::filesystem::remove(storePath);
  }

  // A level with these targets, opened and playing.
  void start(int maxScore, int maxStep) {
    LevelFile file;
    file.maxScore = maxScore;
    file.maxStep = maxStep;
    flow.resetForOpening();
    flow.readTargets(file);
    flow.setPlayStopped(false);
  }

  std::filesystem::path storePath;
  FakeFlowStage stage;
  FakeMap map;
  LevelFlow flow{stage};
};

TEST_F(FlowPart, TheEndCheckActsOnceAndOnlyWhenAnEndFlagIsSetAndTheChainHasSettled) {
  start(100, 10);
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Playing) << "no end flag yet";

  flow.addBoardScore(100);
  ASSERT_TRUE(flow.levelFinished());
  stage.chain = true;
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Playing) << "the chain's points still count";
  EXPECT_FALSE(flow.playStopped());

  stage.chain = false;
  flow.endLevel();
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Won);
  EXPECT_TRUE(flow.playStopped());
  EXPECT_EQ(stage.count("stop"), 1);
  EXPECT_EQ(stage.count("win 0 10"), 1);
  EXPECT_EQ(stage.count("loss"), 0);
}

TEST_F(FlowPart, ALossByHeightDoesNotWaitForTheChainAndABossDiesWithItsLastFireball) {
  start(0, 10);
  stage.chain = true;
  flow.loseByHeight();
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Lost);
  EXPECT_TRUE(flow.overflowed());
  EXPECT_EQ(stage.count("loss"), 1);

  LevelFile file;
  file.maxStep = 10;
  file.maxBossHealth = 1;
  stage.boss = true;
  stage.chain = false;
  flow.resetForOpening();
  flow.readTargets(file);
  flow.forgetResult();
  flow.setPlayStopped(false);
  flow.fireballLaunched();
  flow.hitBoss();
  EXPECT_EQ(stage.count("health"), 1);
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Playing) << "the fireball is still on its way";
  flow.fireballLanded();
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Won);
}

TEST_F(FlowPart, TheLastMoveEndsTheLevelAndTheReasonFollowsTheLanding) {
  struct Case {
    int movesBefore;
    bool exploded, filledColumn;
    LevelFlow::Result result;
    bool overflowed;
  };
  for (const Case& c : {Case{1, false, false, LevelFlow::Result::Lost, false},
                        Case{1, false, true, LevelFlow::Result::Lost, false},
                        Case{5, false, true, LevelFlow::Result::Lost, true},
                        Case{1, true, false, LevelFlow::Result::Playing, false}}) {
    SCOPED_TRACE(std::to_string(c.movesBefore) + std::to_string(c.exploded) + std::to_string(c.filledColumn));
    flow.forgetResult();
    start(500, 10);
    flow.setMovesLeft(c.movesBefore);
    // A landing as the board plays it: the move is counted, then the column is looked at.
    flow.countMove(c.exploded);
    EXPECT_EQ(flow.movesLeft(), c.movesBefore - 1);
    EXPECT_EQ(flow.levelFinished(), c.movesBefore == 1);
    if (c.filledColumn) flow.loseOnLanding();
    if (!c.exploded) flow.endLevel();
    // A drop that broke bricks leaves the check to its chain's end.
    EXPECT_EQ(flow.result(), c.result);
    EXPECT_EQ(flow.overflowed(), c.overflowed) << "moves that ran out with the same drop are the reason";
  }
  EXPECT_EQ(flow.movesPlayed(), 1) << "each level counts its own";
}

TEST_F(FlowPart, AGoalCountedDownToZeroEndsTheLevelOnlyWhenEveryGoalIsMet) {
  start(0, 10);
  flow.setGoals({{1, 2}, {3, 1}});
  flow.countGoalColor(4);
  flow.countGoalColor(1);
  flow.countGoalColor(1);
  flow.countGoalColor(1);
  EXPECT_EQ(flow.curCertainColors()[1], 0);
  EXPECT_EQ(flow.goalsLeft(), 1);
  EXPECT_FALSE(flow.levelFinished());
  EXPECT_EQ(stage.calls, (std::vector<std::string>{"goal 1 1", "goal 1 0"})) << "no goal, no count";
  EXPECT_EQ(flow.openGoals().colors[3], 1);

  flow.countGoalColor(3);
  EXPECT_EQ(flow.goalsLeft(), 0);
  EXPECT_TRUE(flow.levelFinished());
  flow.endLevel();
  EXPECT_EQ(flow.result(), LevelFlow::Result::Won);
}

TEST_F(FlowPart, AWinsStarsFollowTheMovesLeftAndItsSavedScoreHoldsEveryBonus) {
  struct Case {
    int maxStep, movesLeft, stars;
  };
  const std::vector<Case> cases = {{0, 0, 3}, {10, 7, 3}, {10, 6, 2}, {10, 4, 2}, {10, 3, 1}, {10, 0, 1}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::to_string(c.maxStep) + "/" + std::to_string(c.movesLeft));
    // A level of its own each, none won before.
    stage.index = int(i);
    stage.rows = 2;
    stage.calls.clear();
    flow.forgetResult();
    start(100, c.maxStep);
    flow.setMovesLeft(c.movesLeft);
    flow.addBoardScore(100);
    flow.endLevel();
    ASSERT_EQ(flow.result(), LevelFlow::Result::Won);
    EXPECT_EQ(flow.starsEarned(), c.stars);
    EXPECT_EQ(ObjCCalls::getLevelStars(stage.index), c.stars);
    const int saved = 100 + 2 * LevelFlow::kRowBonus + c.movesLeft * LevelFlow::kMoveBonus;
    EXPECT_EQ(ObjCCalls::getLevelScore(stage.index), saved) << "saved before the show";

    // The show turns each move left into points, up to the score saved.
    for (int m = 0; m < c.movesLeft; ++m) flow.minusMoves();
    EXPECT_EQ(flow.score(), saved);
    EXPECT_EQ(flow.movesLeft(), 0);
    EXPECT_EQ(stage.count("hero stops"), c.movesLeft > 0 ? 1 : 0);
  }
}

TEST_F(FlowPart, AWinSavedRaisesTheBestAndTheTotalOnlyAndUnlocksFromTheFrontier) {
  map.total = 1000;
  const auto win = [&](int score) {
    flow.forgetResult();
    start(score, 0);
    flow.addBoardScore(score);
    flow.endLevel();
  };
  win(500);
  EXPECT_EQ(ObjCCalls::getLevelScore(0), 500);
  EXPECT_EQ(map.total, 1500);
  EXPECT_EQ(map.unlocked, 2) << "the frontier level opens the next";
  EXPECT_EQ(map.current, 1);
  EXPECT_EQ(map.starsShown, std::vector<int>{0});

  win(300);
  EXPECT_EQ(ObjCCalls::getLevelScore(0), 500) << "a worse replay keeps the best";
  EXPECT_EQ(map.total, 1500);
  EXPECT_EQ(map.unlocked, 2) << "an earlier level unlocks nothing";
  win(700);
  EXPECT_EQ(ObjCCalls::getLevelScore(0), 700);
  EXPECT_EQ(map.total, 1700);
  // One star this time, on the last move: the three stars stay.
  flow.forgetResult();
  start(100, 10);
  flow.setMovesLeft(0);
  flow.addBoardScore(100);
  flow.endLevel();
  EXPECT_EQ(flow.starsEarned(), 1);
  EXPECT_EQ(ObjCCalls::getLevelStars(0), 3);
  EXPECT_EQ(map.total, 1700);

  // A level opened straight away, with no map behind it: saved, but nothing unlocks or shows on a roll.
  map.built = false;
  stage.index = 1;
  win(400);
  EXPECT_EQ(ObjCCalls::getLevelScore(1), 400);
  EXPECT_EQ(ObjCCalls::getLevelsCount(), 2);
  EXPECT_EQ(map.starsShown.size(), 4u);
}

}  // namespace
