// The end-of-run state of the desktop program: the board as the log writes it, then the counters.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "level/LevelSceneFixture.h"

namespace {

using LevelDevRun = LevelSceneTest;

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(LevelDevRun, DumpHoldsTheBoardThenScoreMovesGoalsBossHealthAndProgress) {
  open(2);
  layer->score = 40;
  layer->movesLeft = 9;
  LevelEditor::curCertainColors[static_cast<size_t>(LevelEditor::levelCertainColors[0].color)] = 0;
  const std::string path = QV_BINARY_DIR "/level_dev_run_state.txt";
  ASSERT_TRUE(LevelEditor::writeStateDump(path));
  std::vector<std::string> lines = readLines(path);
  std::vector<std::string> board = layer->currentBlocksLines();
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
  LevelEditor::openLevelDirectly(1);
  step(0);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), scene);
  EXPECT_EQ(layer->levelIndex, 0);
  EXPECT_EQ(layer->columns[0].size(), 3u);
}

}  // namespace
