// Opening fixture levels into the level scene: the columns, random cells, goals and refused files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/LevelSceneFixture.h"
#include "widgets/TouchableSprite.h"

namespace {

using BoardOpenLevel = LevelSceneTest;

// Reads a column from the top row down as plain numbers, to compare with a literal list. Holes are
// elements too and show up as 11, so a brick's place in the list is its row.
std::vector<int> kinds(const BrickColumn& column) {
  std::vector<int> out;
  for (const auto& brick : column) out.push_back(brick->kind);
  return out;
}

TEST_F(BoardOpenLevel, BuildsColumnsFromTheFileTopRowFirst) {
  eng::LogCapture log;
  // The index counts from 0 while the file names count from 1: index 3 reads Level_004.xml.
  open(0);
  EXPECT_TRUE(log.contains("curLevel: 0"));
  EXPECT_EQ(kinds(layer->board().columns()[0]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(kinds(layer->board().columns()[2]), (std::vector<int>{3, 11, 1}));
  EXPECT_TRUE(layer->board().columns()[4].empty());
  EXPECT_EQ(kinds(layer->board().columns()[6]), (std::vector<int>{8, 5, 4, 1}));

  const brickStruct& frozen = *layer->board().columns()[2][0];
  EXPECT_TRUE(frozen.frozen);
  ASSERT_NE(frozen.iceSprite, nullptr);
  // The ice is a child of the brick's own sprite, so it follows the brick wherever that moves.
  EXPECT_EQ(frozen.iceSprite->getParent(), frozen.sprite);
  EXPECT_EQ(layer->board().columns()[2][1]->sprite, nullptr);  // a hole has no picture
  // For a cracked brick, kind 9, this is the number of hits it has left.
  EXPECT_EQ(layer->board().columns()[3][0]->crack, 2);

  // Cell (column 6, row 3) stands at boardLeftX + 80*6 + 40, boardTopY - 150, inside the bricks batch.
  const brickStruct& foot = *layer->board().columns()[6][3];
  EXPECT_EQ(foot.sprite->getParent(), layer->board().boardNode());
  // The x of 520 is 80 * 6 + 40, which puts the board's left edge at 0; rows are 50 apart, so row
  // 3 lies 150 below the top row.
  EXPECT_EQ(foot.sprite->getPosition(), eng::Vec2(520, layer->board().boardTopY() - 150));
  EXPECT_FLOAT_EQ(layer->board().boardTopY(), 960 - 165);
  // 650 is thirteen steps of 50, so the bottom row is row 13 and a column that reaches it has
  // fourteen elements.
  EXPECT_FLOAT_EQ(layer->board().bottomRowY(), layer->board().boardTopY() - 650);
}

TEST_F(BoardOpenLevel, CountsSpecialBricksAndReadsTheSettings) {
  open(0);
  // The fixture has one lightning (7), one bomb (10) and two cracked bricks (9); the table in
  // LogCurrentBlocksWritesTheBoardAsATable shows where they stand.
  EXPECT_EQ(layer->board().lightsCount(), 1);
  EXPECT_EQ(layer->board().bombsCount(), 1);
  EXPECT_EQ(layer->board().stealCount(), 0);  // metal from the file is not counted
  EXPECT_EQ(layer->crackCount, 2);
  EXPECT_EQ(layer->flow().maxScore(), 500);
  EXPECT_EQ(layer->flow().movesLeft(), 20);
  EXPECT_FLOAT_EQ(layer->board().addRowLeft(), 10);
  EXPECT_FALSE(layer->isBossLevel);
  EXPECT_TRUE(layer->hud().scoreLabel()->isVisible());
  // The spaces are part of the format: the score is padded on the left to five characters and the
  // goal on the right to five. The moves below are padded on the left to three.
  EXPECT_EQ(layer->hud().scoreLabel()->getString(), "    0/500  ");
  EXPECT_EQ(layer->hud().movesLabel()->getString(), " 20");
  EXPECT_TRUE(layer->isScheduled("addOneRowTimer"));
}

TEST_F(BoardOpenLevel, RandomCellsFollowTheCapsAndTheRules) {
  // The rules concern random draws, so one board proves little; forty fixed seeds give variety and
  // still repeat the same way on each run.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::seedRandom(seed);
    open(1);
    int bombs = 0, lights = 0, metal = 0;
    for (size_t c = 0; c < 8; ++c) {
      // The walk goes from the top down and sets this flag after the metal check, so it tells
      // whether a 7 or a 10 stands higher in the same column. It starts afresh with each column.
      bool blastAbove = false;
      for (const auto& brick : layer->board().columns()[c]) {
        ASSERT_TRUE(brick->kind >= 1 && brick->kind <= 10) << brick->kind;
        ASSERT_NE(brick->kind, 77);
        if (brick->frozen) {
          EXPECT_LE(brick->kind, 4) << "a frozen random cell is a plain colour";
        }
        if (brick->kind == 8) {
          EXPECT_FALSE(blastAbove) << "metal below a lightning or bomb brick, seed " << seed;
          ++metal;
        }
        bombs += brick->kind == 10;
        lights += brick->kind == 7;
        blastAbove = blastAbove || brick->kind == 7 || brick->kind == 10;
      }
    }
    EXPECT_LE(bombs, 2);
    // The file's lightning stands in column 6, read after the random cells above it took the cap.
    EXPECT_LE(lights - 1, 2);
    EXPECT_LE(metal, 3);
    EXPECT_EQ(layer->board().bombsCount(), bombs);
    EXPECT_EQ(layer->board().lightsCount(), lights);
    // Metal made by a random cell is counted, unlike metal written in a file, so here the counter
    // must equal what the columns hold.
    EXPECT_EQ(layer->board().stealCount(), metal);
  }
}

TEST_F(BoardOpenLevel, RandomCellsComeFromTheBoardStream) {
  // Every board draw answers 99: no chance roll passes, so every random cell is the colour 99 % 4 + 1.
  eng::setRandomSource(eng::RandomStream::Board, [] { return 99u; });
  open(1);
  for (const auto& column : layer->board().columns()) {
    for (size_t r = 0; r < column.size(); ++r) {
      if (column[r]->kind == 7) continue;  // the file's lightning
      // 99 % 4 is 3, so each of these cells is kind 4.
      EXPECT_EQ(column[r]->kind, 99 % 4 + 1);
    }
  }
}

TEST_F(BoardOpenLevel, BossColoursAndGoalsAreDrawnDistinct) {
  open(2);
  EXPECT_TRUE(layer->isBossLevel);
  EXPECT_EQ(layer->flow().bossHealth(), 12);
  EXPECT_TRUE(layer->characters().boss()->isVisible());
  EXPECT_FALSE(layer->characters().hero()->isVisible());
  // The label shows a percentage: an untouched boss with 12 health reads 100.
  EXPECT_EQ(layer->hud().bossHealthLabel()->getString(), "100");
  EXPECT_NE(layer->flow().bossColors()[0], layer->flow().bossColors()[1]);
  for (int j = 0; j < 2; ++j) {
    int color = layer->flow().bossColors()[static_cast<size_t>(j)];
    // Colours 0 to 3 are the plain ones; 5 stands for the crack goal below.
    EXPECT_LT(color, 4);
    // An icon is found by the tag 380 plus its colour, and a goal's counter by 480 plus its
    // colour, so the crack goal has 385 and 485.
    eng::Node* icon = layer->getChildByTag(380 + color);
    ASSERT_NE(icon, nullptr);
  }
  // Two colour goals plus the crack goal, which counts the file's cracked bricks.
  EXPECT_EQ(layer->flow().collectCount(), 3);
  CertainColor crack = layer->flow().levelCertainColors()[2];
  EXPECT_EQ(crack.color, 5);
  EXPECT_EQ(crack.count, 2);
  // This array is indexed by colour, while levelCertainColors is indexed by the goal's place in
  // the list. The crack goal is therefore entry 2 there and entry 5 here.
  EXPECT_EQ(layer->flow().curCertainColors()[5], 2);
  EXPECT_NE(layer->flow().levelCertainColors()[0].color, layer->flow().levelCertainColors()[1].color);
  // The first goal's colour is drawn at random, so it is looked up before the count of 7 can be
  // checked.
  EXPECT_EQ(
      layer->flow().curCertainColors()[static_cast<size_t>(layer->flow().levelCertainColors()[0].color)], 7);
  auto* counter = dynamic_cast<eng::BitmapLabel*>(layer->getChildByTag(485));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), " 2");
  // Each counter stands under its goal's icon.
  eng::Node* crackIcon = layer->getChildByTag(385);
  ASSERT_NE(crackIcon, nullptr);
  EXPECT_FLOAT_EQ(counter->getPosition().x, crackIcon->getPosition().x);
  EXPECT_LT(counter->getPosition().y, crackIcon->getPosition().y);
}

TEST_F(BoardOpenLevel, ReopeningRemovesThePreviousLevel) {
  // The boss level goes first because it puts icons and counters on the layer, which the plain
  // level after it must not keep.
  open(2);
  open(0);
  for (int tag : {280, 380, 480}) {
    for (int color = 0; color < 6; ++color)
      EXPECT_EQ(layer->getChildByTag(tag + color), nullptr) << tag + color;
  }
  size_t sprites = 0;
  for (const auto& column : layer->board().columns()) {
    for (const auto& brick : column) sprites += brick->sprite != nullptr;
  }
  // Holes have no sprite, so they are left out of the sum. An exact match means that no sprite of
  // the earlier board is still in the batch.
  EXPECT_EQ(static_cast<size_t>(layer->board().boardNode()->getChildrenCount()), sprites);
  EXPECT_FALSE(layer->isBossLevel);
  EXPECT_FALSE(layer->characters().boss()->isVisible());
}

TEST_F(BoardOpenLevel, BackgroundIsKeptOnReplayAndLevelOneShowsTheFirst) {
  open(2);
  eng::Sprite* first = layer->backgroundSprite;
  ASSERT_NE(first, nullptr);
  open(2);
  // The same sprite object is kept, not a new one with the same picture.
  EXPECT_EQ(layer->backgroundSprite, first);
  open(0);
  EXPECT_NE(layer->backgroundSprite, first);
  EXPECT_EQ(layer->backgroundLevel, 0);
  // A z-order of -1 puts the background behind children at the default 0.
  EXPECT_EQ(layer->backgroundSprite->getZOrder(), -1);
}

// A refused file with what its opening must leave in the log. namingLine is matched as a fragment,
// as the parser's details may follow it, while nextLine must match the whole line.
struct FailedOpen {
  int index;
  // The line naming the file, and the line that must follow it (empty when none).
  const char* namingLine;
  const char* nextLine;
  // Only a file with something in it reaches the music (a missing or empty one stops before).
  bool musicStarts;
};

// Gives the first line that contains the fragment, or lines.size() when there is none, so a caller
// must compare with the size before using the index.
size_t lineIndex(const std::vector<std::string>& lines, const std::string& fragment) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(fragment) != std::string::npos) return i;
  }
  return lines.size();
}

TEST_F(BoardOpenLevel, UnreadableFilesKeepTheBoardAndNameTheFile) {
  // Files written here come first in the search path.
  const std::string dir = ::testing::TempDir() + "board_open_level_refused";
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a level is opened.
  auto write = [&dir](const char* name, const std::string& text) { std::ofstream(dir + "/" + name) << text; };
  write("Level_041.xml", "");
  // The brick's third number is its hits left, and 3 is refused. The rest of the file is valid, so
  // the log names this cell and not some earlier fault.
  write("Level_042.xml", R"(<param randColor="3"/><briks><c>9,0,3</c></briks>)");
  std::vector<std::string> paths = eng::Files::instance().getSearchPaths();
  paths.insert(paths.begin(), dir);
  eng::Files::instance().setSearchPaths(paths);

  const std::vector<FailedOpen> cases = {
      {3, "Error: level file Level_004.xml refused: not well-formed XML (",
       "Error: can't load file to buffer.", true},
      {4, "Error: level file Level_005.xml refused: randColor 0 is not 1..5.", "", true},
      {41, "Error: level file Level_042.xml refused: column 0: a cracked brick with 3 hits left.", "", true},
      {40, "Error: level file Level_041.xml refused: the file is empty.", "Error: can't load file.", false},
      // Past the last shipped level, so no search path has it.
      {69, "\"Level_070.xml\" was not found", "Error: file not exist.", false},
  };
  for (const FailedOpen& c : cases) {
    // A good level is opened before each refused one, so there is a known board to keep and no
    // state carries over from the case before.
    open(0);
    std::vector<int> before = kinds(layer->board().columns()[6]);
    // The good level may have started music of its own; clearing the list leaves just what the
    // refused opening starts. The log capture begins after that opening for the same reason.
    audio->music.clear();
    eng::LogCapture log;
    open(c.index);
    const std::vector<std::string>& lines = log.lines();
    const size_t named = lineIndex(lines, c.namingLine);
    ASSERT_LT(named, lines.size()) << c.index << ": no line naming the file";
    // The parts of the error must be adjacent lines, the file's name first; an empty nextLine
    // skips this check.
    if (*c.nextLine) {
      ASSERT_LT(named + 1, lines.size()) << c.index;
      EXPECT_EQ(lines[named + 1], c.nextLine) << c.index;
    }
    EXPECT_EQ(kinds(layer->board().columns()[6]), before) << c.index;
    EXPECT_TRUE(layer->flow().playStopped()) << c.index;
    EXPECT_EQ(audio->music.empty(), !c.musicStarts) << c.index;
  }
}

TEST_F(BoardOpenLevel, LogCurrentBlocksWritesTheBoardAsATable) {
  open(0);
  eng::LogCapture log;
  layer->logCurrentBlocks();
  // The first line is the number of rows, set by the longest column. Each line after it is one row
  // across the eight columns, with 0 where a column has ended. Column 2 reads 3, 11, 1, 0
  // downwards: a hole keeps its 11 and is not written as 0.
  const std::vector<std::string> expected = {
      "4",
      "const int LevelEditor::colorsArr[8][8]= {{1,2,3,9,0,10,8,9},",
      "{2,2,11,7,0,0,5,0},",
      "{3,0,1,0,0,0,4,0},",
      "{0,0,0,0,0,0,1,0}};",
  };
  EXPECT_EQ(log.lines(), expected);
}

TEST_F(BoardOpenLevel, LogOfAOneRowBoardUsesTheFirstFormOnly) {
  open(0);
  for (auto& column : layer->board().columns()) {
    // Columns are just shortened. Resizing the empty column 4 to one would add an element with no
    // brick behind it.
    if (column.size() > 1) column.resize(1);
  }
  EXPECT_EQ(layer->currentBlocksLines(),
            (std::vector<std::string>{"1", "const int LevelEditor::colorsArr[8][8]= {{1,2,3,9,0,10,8,9},"}));
}

}  // namespace
