// The real program playing level 1 headless from a seed and a touch script: two runs write the same
// end-of-run state, and the script's breaks show in the score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using apptest::slurp;

// Frame pixels at 640x1136, y down: column c is centred at x = 80c + 40; y 700 is below the lowest brick.
// Level 1 opens with its lesson, whose board is the player's at 7.65 s.
constexpr const char* kTwoBreaks =
    "# the lesson: the two reds at the foot of column 6 under column 1, where four reds break\n"
    "8.0 down 520 700\n8.05 up 520 700\n8.6 down 120 700\n8.65 up 120 700\n"
    "# Play in the start window that follows, then three greens of column 4 dragged under column 6\n"
    "12.5 down 320 593\n12.55 up 320 593\n"
    "13.5 down 360 700\n13.7 move 440 700\n13.9 move 520 700\n14.0 up 520 700\n";
const std::string kLessonLevel = QV_SOURCE_DIR "/tests/fixtures/level/first_lesson";

class LevelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-level-run-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "touches.txt") << kTwoBreaks;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs level 1 with its own fresh progress store; returns the exit status, the program's output in `log`.
  int playLevelOne(const std::string& name, std::string& log) {
    const fs::path data = dir_ / (name + "-data"), out = dir_ / (name + ".log");
    const int status =
        apptest::runQuorvex({"--headless", "--level", "1", "--seed", "5", "--resources", kLessonLevel,
                             "--input", (dir_ / "touches.txt").string(), "--seconds", "16", "--dump-state",
                             (dir_ / (name + ".state")).string(), "--data-dir", data.string()},
                            out, out);
    log = slurp(out);
    return status;
  }

  std::vector<std::string> stateLines(const std::string& name) const {
    std::istringstream in(slurp(dir_ / (name + ".state")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
};

TEST_F(LevelRun, SameSeedAndTouchesWriteTheSameStateWithTheBreaksScored) {
  std::string log;
  ASSERT_EQ(playLevelOne("first", log), 0) << log;
  ASSERT_EQ(playLevelOne("second", log), 0) << log;
  const std::vector<std::string> first = stateLines("first");
  // The board (a height line and one line per row), then score, moves, goals and boss health.
  ASSERT_GE(first.size(), 6u);
  EXPECT_EQ(stateLines("second"), first);
  // The height line counts the board's rows; score, moves, goals, boss health and the progress follow.
  const size_t rows = static_cast<size_t>(std::stoi(first[0]));
  ASSERT_EQ(first.size(), 1 + rows + 4 + 8);
  EXPECT_GT(std::stoi(first[1 + rows]), 0) << "the scripted drops should break groups";
}

}  // namespace
