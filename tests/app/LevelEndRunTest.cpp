// The real program ending levels headless: a level won from a first start through the map, a level lost
// and continued for coins, each read back from --dump-state, and the saved progress found again by the
// next run on the same data folder, also after the process was killed right after the win was saved.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using apptest::slurp;

// The counters after the board, and the progress lines that close the dump.
struct Progress {
  int score = 0, movesLeft = 0;
  std::string result, reason;
  int starsEarned = 0, coins = 0, storedStars = 0, best = 0, unlocked = 0, total = 0;
};

class LevelEndRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-level-end-run-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> args(std::vector<std::string> extra, const std::string& name) const {
    std::vector<std::string> all = {"--headless",
                                    "--seed",
                                    "5",
                                    "--data-dir",
                                    (dir_ / "data").string(),
                                    "--dump-state",
                                    (dir_ / (name + ".state")).string()};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }
  int run(std::vector<std::string> extra, const std::string& name) {
    const fs::path log = dir_ / (name + ".log");
    const int status = apptest::runQuorvex(args(std::move(extra), name), log, log);
    log_ = slurp(log);
    return status;
  }

  Progress progress(const std::string& name) const {
    std::istringstream in(slurp(dir_ / (name + ".state")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Progress p;
    if (lines.empty()) return p;
    const size_t rows = static_cast<size_t>(std::stoi(lines[0]));
    // The map's labelled lines may follow.
    if (lines.size() < 1 + rows + 4 + 8) return p;
    const size_t at = 1 + rows;
    p.score = std::stoi(lines[at]);
    p.movesLeft = std::stoi(lines[at + 1]);
    p.result = lines[at + 4];
    p.reason = lines[at + 5];
    p.starsEarned = std::stoi(lines[at + 6]);
    p.coins = std::stoi(lines[at + 7]);
    p.storedStars = std::stoi(lines[at + 8]);
    p.best = std::stoi(lines[at + 9]);
    p.unlocked = std::stoi(lines[at + 10]);
    p.total = std::stoi(lines[at + 11]);
    return p;
  }

  // A few frames of level 1 on the same data folder: what a new run finds saved.
  Progress savedAfterwards(const std::string& name) {
    EXPECT_EQ(run({"--level", "1", "--frames", "5"}, name), 0) << log_;
    return progress(name);
  }

  fs::path dir_;
  std::string log_;
};

// Level 1 with its lesson: the lesson's break, the start window's Play and one winning drop.
const std::string kLessonLevel = QV_SOURCE_DIR "/tests/fixtures/level/first_lesson";
const std::string kWinScript = kLessonLevel + "/first_start.txt";
const std::string kContinueDir = QV_SOURCE_DIR "/tests/fixtures/level/continue";

TEST_F(LevelEndRun, AFirstStartWinsLevelOneThroughTheMapAndTheNextRunFindsItSaved) {
  ASSERT_EQ(run({"--resources", kLessonLevel, "--input", kWinScript, "--seconds", "25"}, "win"), 0) << log_;
  const Progress won = progress("win");
  EXPECT_EQ(won.result, "won") << log_;
  EXPECT_EQ(won.reason, "none");
  EXPECT_EQ(won.starsEarned, 3) << "no move limit";
  EXPECT_EQ(won.coins, 50 + 20);
  EXPECT_EQ(won.storedStars, 3);
  EXPECT_GE(won.score, 80);
  EXPECT_EQ(won.best, won.score) << "the row bonus is part of the saved score";
  EXPECT_EQ(won.unlocked, 2);
  EXPECT_EQ(won.total, won.best);

  const Progress later = savedAfterwards("later");
  EXPECT_EQ(later.result, "playing");
  EXPECT_EQ(later.storedStars, 3);
  EXPECT_EQ(later.best, won.best);
  EXPECT_EQ(later.unlocked, 2);
  EXPECT_EQ(later.total, won.total);
  EXPECT_EQ(later.coins, won.coins);
}

TEST_F(LevelEndRun, ALostLevelIsContinuedForTwentyCoinsAndPlaysOn) {
  ASSERT_EQ(run({"--level", "2", "--resources", kContinueDir, "--input", kContinueDir + "/touches.txt",
                 "--seconds", "10"},
                "continue"),
            0)
      << log_;
  EXPECT_NE(log_.find("Level 2 ends: lost, no moves left"), std::string::npos) << log_;
  const Progress continued = progress("continue");
  EXPECT_EQ(continued.result, "playing");
  EXPECT_EQ(continued.coins, 30);
  EXPECT_EQ(continued.movesLeft, 9) << "ten moves bought, one of them played";
  EXPECT_EQ(continued.storedStars, -1);

  EXPECT_EQ(savedAfterwards("later").coins, 30) << "the spent coins stay spent";
}

TEST_F(LevelEndRun, AKillRightAfterTheWinWasSavedLosesNothing) {
  const fs::path log = dir_ / "killed.log";
  // Long enough that the process is still running when the win is saved.
  const pid_t pid = apptest::spawnQuorvex(
      args({"--resources", kLessonLevel, "--input", kWinScript, "--seconds", "900"}, "killed"), log, log);
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (slurp(log).find("Level 1 won:") == std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << slurp(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  EXPECT_EQ(apptest::waitForQuorvex(pid), 128 + SIGKILL)
      << "the program was still running when it was killed";

  const Progress saved = savedAfterwards("after-kill");
  EXPECT_EQ(saved.storedStars, 3);
  EXPECT_GE(saved.best, 80);
  EXPECT_EQ(saved.unlocked, 2);
  EXPECT_EQ(saved.total, saved.best);
}

}  // namespace
