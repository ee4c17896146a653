// The 69 shipped level files: the game's own checks accept each, the boss and lesson levels hold what they
// must, no special brick comes before its lesson, and every level opens and takes a first move headless.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LevelSceneFixture.h"
#include "board/BossLevels.h"
#include "board/LevelFile.h"
#include "engine/Touch.h"

namespace {

constexpr int kLevels = 69;

LevelFile shippedLevel(int index) {
  std::ifstream in(std::string(QV_SOURCE_DIR "/assets/levels/") + levelFileName(index), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LevelFileResult result = parseLevelFile(bytes);
  EXPECT_EQ(result.error, "") << levelFileName(index);
  return result.level.value_or(LevelFile{});
}

bool holdsKind(const LevelFile& f, int kind) {
  for (const auto& column : f.columns)
    for (const LevelCell& cell : column)
      if (cell.kind == kind) return true;
  return false;
}

bool holdsFrozen(const LevelFile& f) {
  for (const auto& column : f.columns)
    for (const LevelCell& cell : column)
      if (cell.frozen) return true;
  return false;
}

TEST(ShippedLevels, BossesSitAtTheBossTableAndEachGoalCanEnd) {
  for (int i = 0; i < kLevels; ++i) {
    const LevelFile f = shippedLevel(i);
    SCOPED_TRACE(levelFileName(i));
    EXPECT_EQ(f.columns.size(), 8u);
    EXPECT_EQ(f.maxBossHealth > 0, board::isBossLevel(i));
    if (f.maxBossHealth > 0) {
      EXPECT_GE(f.bossMaxColors, 1);
      EXPECT_GT(f.freezStep, 0);
    }
    // A score goal beside another goal would lose the level when the other is met first.
    const int goals = (f.maxScore > 0) + (f.goalCount() > 0) + (f.maxBossHealth > 0);
    EXPECT_EQ(goals, 1);
    EXPECT_GE(f.addOneRowTime, 6.0f);
  }
}

TEST(ShippedLevels, NoSpecialBrickComesBeforeItsLesson) {
  struct Lesson {
    int index, kind;
    int LevelFile::*cap;  // the cap that lets random cells and rows make it (null for cracked)
  } lessons[] = {{10, BrickKind::kLightning, &LevelFile::maxLights},
                 {11, BrickKind::kMetal, &LevelFile::maxSteal},
                 {17, BrickKind::kCracked, nullptr},
                 {24, BrickKind::kBomb, &LevelFile::maxBombs}};
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.kind);
    EXPECT_TRUE(holdsKind(shippedLevel(lesson.index), lesson.kind)) << "the lesson level shows its brick";
    for (int i = 0; i < lesson.index; ++i) {
      const LevelFile f = shippedLevel(i);
      EXPECT_FALSE(holdsKind(f, lesson.kind)) << levelFileName(i);
      if (lesson.cap) {
        EXPECT_EQ(f.*lesson.cap, 0) << levelFileName(i);
      } else {
        EXPECT_FALSE(f.crackLevel) << levelFileName(i);
      }
    }
  }
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(holdsFrozen(shippedLevel(i))) << levelFileName(i);
  EXPECT_GT(shippedLevel(9).freezStep, 0) << "the first boss freezes";
}

TEST(ShippedLevels, TheFirstLessonsRunBreaksAGroupUnderColumnOne) {
  const LevelFile f = shippedLevel(0);
  const auto& c0 = f.columns[0];
  const auto& c1 = f.columns[1];
  const auto& c6 = f.columns[6];
  ASSERT_EQ(c6.size(), 5u) << "the highlighted foot is brick 4 of column 6";
  const int red = c6[4].kind;
  EXPECT_EQ(c6[3].kind, red);
  EXPECT_NE(c6[2].kind, red) << "the run is two bricks";
  ASSERT_EQ(c1.size(), 3u) << "the run lands at bricks 3 and 4 of column 1";
  EXPECT_EQ(c1[2].kind, red);
  ASSERT_GE(c0.size(), 4u);
  EXPECT_EQ(c0[3].kind, red) << "the partner in column 0 touches the landed run";
  EXPECT_NE(c0[2].kind, red);
  if (c0.size() > 4) {
    EXPECT_NE(c0[4].kind, red);
  }
}

class ShippedLevelStart : public LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  }
  void tapColumn(int column) {
    const eng::Vec2 at(layer->board().boardLeftX() + 80.0f * float(column) + 40, 600);
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.handleTouchAt(eng::TouchPhase::Began, 0, at);
    touches.handleTouchAt(eng::TouchPhase::Ended, 0, at);
  }
};

TEST_F(ShippedLevelStart, EveryLevelOpensTakesAMoveAndSettles) {
  runScene();
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE(levelFileName(i));
    open(i);
    ASSERT_EQ(layer->levelIndex, i);
    if (layer->lessons().stage() == LevelLessons::kFirstLessonStage) {
      // Level 1's lesson first: its board is the player's at 7.65 s; column 6 under column 1.
      advance(7.8f, 1.0f / 30);
      ASSERT_EQ(layer->lessons().step(), LevelLessons::kLessonLiftStep);
      tapColumn(6);
      advance(0.5f, 1.0f / 30);
      tapColumn(1);
      advance(3.0f, 1.0f / 30);  // it lands, and the lesson ends two seconds later
      ASSERT_EQ(layer->lessons().stage(), LevelLessons::kNoLessonStage);
    }
    advance(0.7f, 1.0f / 30);  // the start window flies in
    layer->playButtonPressed(nullptr);
    advance(0.5f, 1.0f / 30);  // play resumes 0.4 s after Play
    EXPECT_FALSE(layer->flow().playStopped());
    // A special brick's lesson holds the board for its message.
    if (layer->paused) advance(7.0f, 1.0f / 30);
    EXPECT_FALSE(layer->paused);
    // The first column whose foot can be lifted goes under its right-hand neighbour.
    int from = -1;
    for (int c = 0; c < 7 && from < 0; ++c) {
      const auto& column = layer->board().columns()[size_t(c)];
      if (!column.empty() && BrickKind::isColor(column.back()->kind) && !column.back()->frozen) from = c;
    }
    ASSERT_GE(from, 0);
    const size_t before = layer->board().columns()[size_t(from)].size();
    tapColumn(from);
    EXPECT_FALSE(layer->board().tapBricks().empty());
    tapColumn(from + 1);
    EXPECT_LT(layer->board().columns()[size_t(from)].size(), before);
    advance(2.5f, 1.0f / 30);
    EXPECT_TRUE(layer->board().flyingTaps().empty()) << "the dropped run has landed";
    for (const auto& column : layer->board().columns()) EXPECT_LE(column.size(), 14u);
  }
}

}  // namespace
