// The end-of-run state of the desktop program: the board as the log writes it, then the counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "level/LevelSceneFixture.h"

namespace {

using LevelDevRun = LevelSceneTest;

// Reads a text file into lines without their newline characters. A file that can't be opened gives
// an empty vector rather than an error, so callers must check the size before they index.
std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(LevelDevRun, DumpHoldsTheBoardThenScoreMovesGoalsBossHealthAndProgress) {
  open(2);
  layer->flow().setScore(40);
  layer->flow().setMovesLeft(9);
  // A count of zero is what makes a colour goal met, so this one drops out of the number of open
  // goals in the dump.
  layer->flow().setColorLeft(layer->flow().levelCertainColors()[0].color, 0);
  const std::string path = QV_BINARY_DIR "/level_dev_run_state.txt";
  ASSERT_TRUE(LevelEditor::writeStateDump(path));
  std::vector<std::string> lines = readLines(path);
  std::vector<std::string> board = layer->currentBlocksLines();
  // Twelve lines follow the board: four counters (score, moves, open goals, boss health) and eight
  // of result and progress. The assert must stop the test on a short file, because the lines below
  // index past the board.
  ASSERT_EQ(lines.size(), board.size() + 12);
  EXPECT_TRUE(std::equal(board.begin(), board.end(), lines.begin()));
  EXPECT_EQ(lines[board.size()], "40");
  EXPECT_EQ(lines[board.size() + 1], "9");
  EXPECT_EQ(lines[board.size() + 2], "2");  // one colour goal met, one colour and the crack goal left
  EXPECT_EQ(lines[board.size() + 3], "12");
  // Then the level's result and the saved progress.
  const std::vector<std::string> progress(lines.begin() + static_cast<std::ptrdiff_t>(board.size()) + 4,
                                          lines.end());
  EXPECT_EQ(progress, (std::vector<std::string>{"playing", "none", "0", "0", "-1", "0", "1", "0"}));
}

TEST_F(LevelDevRun, DumpToAnUnwritablePlaceFailsWithALogLine) {
  open(0);
  eng::LogCapture log;
  EXPECT_FALSE(LevelEditor::writeStateDump(QV_BINARY_DIR "/no/such/folder/state.txt"));
  EXPECT_TRUE(log.contains("State dump: could not write"));
}

TEST_F(LevelDevRun, OpenLevelDirectlyRunsTheLevelScene) {
  // The argument is a one-based level number, while levelIndex counts from zero, so 1 opens index
  // 0.
  LevelEditor::openLevelDirectly(1);
  // A step of zero time is enough for the director to take up the new scene; the running scene is
  // read only after it.
  step(0);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), scene);
  EXPECT_EQ(layer->levelIndex, 0);
  EXPECT_EQ(layer->board().columns()[0].size(), 3u);
}

struct UnusableLevelCase {
  const char* name;
  const char* fileText;  // null: no file
  const char* error;
};

class UnusableLevel : public LevelSceneTest, public ::testing::WithParamInterface<UnusableLevelCase> {};

TEST_P(UnusableLevel, IsNotOpenedAndSaysWhy) {
  const UnusableLevelCase& c = GetParam();
  const std::filesystem::path dir =
      std::filesystem::path(QV_BINARY_DIR) / ("unusable_level_" + std::string(c.name));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A null text writes nothing, while an empty string still creates a file of zero bytes. That is
  // the difference between the "not found" and "is empty" cases.
  if (c.fileText) std::ofstream(dir / "Level_012.xml") << c.fileText;
  // The scratch folder is listed first and the fixtures second, so level 1 further down can still
  // be found. The Missing case relies on the fixtures having no level 12 of their own.
  eng::Files::instance().setSearchPaths({dir.string(), QV_FIXTURE_DIR "/board/levels"});
  EXPECT_FALSE(LevelEditor::openLevelDirectly(12));
  // Only the start of the message is compared, since the reason may go on with details; the full
  // text is printed on failure.
  EXPECT_EQ(layer->levelFileError.substr(0, std::string(c.error).size()), c.error) << layer->levelFileError;
  step(0);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), nullptr) << "the level scene is not run";
  // The same layer must recover: a refused level may not leave its error behind once a good one
  // opens.
  EXPECT_TRUE(LevelEditor::openLevelDirectly(1)) << "a good level clears the reason";
  EXPECT_EQ(layer->levelFileError, "");
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableLevel,
                         ::testing::Values(UnusableLevelCase{"Missing", nullptr, "not found"},
                                           UnusableLevelCase{"Empty", "", "is empty"},
                                           UnusableLevelCase{
                                               "NotXml", "<param maxStep=", "refused: not well-formed XML"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
