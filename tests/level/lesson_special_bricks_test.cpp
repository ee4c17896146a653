// The special bricks' lessons at Play and the freeze lesson at the first freeze: shown only with their
// brick, closed by a touch once the brick is highlighted, never read from a step another level left, and
// every lesson text at one size.
#include <gtest/gtest.h>

#include <algorithm>

#include "DesktopHost.h"
#include "level/LessonFixture.h"
#include "shell/HostBridge.h"

namespace {

using BrickLessons = LessonTest;

struct BrickLessonCase {
  int levelIndex;
  const char* brick;  // as the column tables write it
  const char* text;
};
const BrickLessonCase kBrickLessons[] = {{10, "7", "LIGHT_LESSON"},
                                         {11, "8", "STEAL_LESSON"},
                                         {17, "9c2", "CRACK_LESSON"},
                                         {24, "10", "BOMB_LESSON"}};

// The brick stands in column 2 under a green, above a blue; nothing on the board matches.
std::vector<std::string> boardWith(const char* brick) {
  return {"1 2", "4 5", std::string("3 ") + brick + " 2", "5 4"};
}

TEST_F(BrickLessons, EachShowsAtPlayOnItsLevelWithItsBrickHighlighted) {
  for (const BrickLessonCase& c : kBrickLessons) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    openText(levelXml(boardWith(c.brick), {}), c.levelIndex);  // Play, then half a second
    EXPECT_TRUE(layer->paused);
    EXPECT_TRUE(boardPaused());
    EXPECT_EQ(lessonLine(), c.text);
    ASSERT_EQ(marks(), 1);
    EXPECT_EQ(mark()->getPosition(), layer->cellPosition(2, 1));
    EXPECT_EQ(layer->lessons().step(), 2);
    advance(1.2f);
    EXPECT_EQ(layer->lessons().step(), 3) << "a touch may close it now";
    EXPECT_EQ(mark()->getOpacity(), 255);
    EXPECT_GT(layer->lessons().window()->getOpacity(), 200);
    EXPECT_EQ(layer->window().dim()->getOpacity(), 150);
    advance(5.2f);
    EXPECT_EQ(layer->lessons().stage(), 5);
    EXPECT_EQ(layer->lessons().step(), 0);
    EXPECT_FALSE(layer->paused) << "the game resumes as the message goes";
    EXPECT_FALSE(boardPaused());
    advance(1.1f);
    EXPECT_EQ(marks(), 0);
  }
}

TEST_F(BrickLessons, NoneShowsWhenItsBrickIsMissing) {
  for (const BrickLessonCase& c : kBrickLessons) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    openText(levelXml(boardWith("1"), {}), c.levelIndex);
    EXPECT_FALSE(layer->paused);
    EXPECT_FALSE(boardPaused());
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(layer->lessons().stage(), 5);
    advance(2);
    EXPECT_TRUE(layer->lessons().window() == nullptr || layer->lessons().window()->getOpacity() == 0);
    EXPECT_EQ(layer->window().dim()->getOpacity(), 0);
  }
}

TEST_F(BrickLessons, ATouchClosesTheMessageOnlyOnceTheBrickIsHighlighted) {
  const float hudY = General::windowSize.height - 50;
  struct Case {
    float afterPlay;
    float y;  // on the board, or in the HUD band at the top
    bool closes;
  };
  for (Case c : {Case{0.8f, kTouchY, false}, Case{0.8f, hudY, false}, Case{2.0f, kTouchY, true},
                 Case{2.0f, hudY, true}}) {
    SCOPED_TRACE(testing::Message() << c.afterPlay << " s, y " << c.y);
    TearDown();
    SetUp();
    openText(levelXml(boardWith("8"), {}), 11);
    advance(c.afterPlay - 0.5f);
    touchAt({columnX(1), c.y});
    advance(0.3f);
    if (!c.closes) {
      EXPECT_EQ(layer->lessons().stage(), 1) << "metal";
      EXPECT_TRUE(layer->paused);
      advance(1.2f);
      EXPECT_EQ(layer->lessons().step(), 3) << "the lesson goes on as if untouched";
      EXPECT_GT(layer->lessons().window()->getOpacity(), 200);
      continue;
    }
    EXPECT_EQ(layer->lessons().stage(), 5);
    EXPECT_EQ(layer->lessons().step(), 0);
    EXPECT_FALSE(layer->paused);
    EXPECT_FALSE(boardPaused());
    EXPECT_EQ(layer->lessons().window()->getOpacity(), 0);
    EXPECT_EQ(layer->window().dim()->getOpacity(), 0);
    EXPECT_TRUE(layer->board().tapBricks().empty()) << "the closing touch lifts nothing";
    advance(0.8f);
    EXPECT_EQ(marks(), 0);
  }
}

// Level 10: a boss of one colour (red) that throws at every counted move.
std::string freezeLevel() {
  return LessonTest::withParams(
      LessonTest::levelXml({"4 1", "1 4", "", "", "", "", "2", "3"},
                           {.randColor = 1, .maxBossHealth = 30, .bossMaxColors = 1}),
      "freezStep=\"1\"");
}

TEST_F(BrickLessons, EveryLessonTextOfALanguageReadsAtOneSizeTheRoomiestOneNeeds) {
  const char* const keys[] = {"WELCOME",      "LESSON_1.1",   "LESSON_1.2",   "LESSON_1.3", "FREEZ_LESSON",
                              "LIGHT_LESSON", "STEAL_LESSON", "CRACK_LESSON", "BOMB_LESSON"};
  for (const char* language : {"en", "de", "es", "fr"}) {
    SCOPED_TRACE(language);
    host::installDesktopHost(language, {QV_ASSET_DIR});
    layer->createLessonLabels();
    float smallestOwn = 1;
    for (const char* key : keys) {
      layer->setLessonText(key);
      smallestOwn = std::min(smallestOwn, layer->lessons().text()->getScale());
    }
    for (const char* key : keys) {
      layer->showLessonText(key);
      EXPECT_FLOAT_EQ(layer->lessons().text()->getScale(), smallestOwn) << key;
    }
    EXPECT_GT(smallestOwn, 0.5f) << "no lesson text is so long that all of them read small";
  }
  shell::installHostBridge(nullptr);
}

TEST_F(BrickLessons, TheFreezeLessonReadsAtTheSizeOfTheBrickLessonsInEveryLanguage) {
  for (const char* language : {"en", "de", "es", "fr"}) {
    SCOPED_TRACE(language);
    TearDown();
    SetUp();
    host::installDesktopHost(language, {QV_ASSET_DIR});
    openText(freezeLevel(), 9);
    tap(6);
    tap(7);
    advance(1);
    ASSERT_EQ(layer->lessons().step(), 2) << "the freeze lesson shows";
    const float freezeScale = layer->lessons().text()->getScale();
    for (const BrickLessonCase& c : kBrickLessons) {
      SCOPED_TRACE(c.text);
      TearDown();
      SetUp();
      host::installDesktopHost(language, {QV_ASSET_DIR});
      openText(levelXml(boardWith(c.brick), {}), c.levelIndex);
      ASSERT_TRUE(layer->paused) << "the lesson shows";
      EXPECT_FLOAT_EQ(layer->lessons().text()->getScale(), freezeScale);
    }
    shell::installHostBridge(nullptr);
  }
}

TEST_F(BrickLessons, TheFreezeLessonShowsAtTheFirstFreezeOfLevelTenOnly) {
  openText(freezeLevel(), 9);
  EXPECT_EQ(layer->lessons().stage(), 4);
  EXPECT_FALSE(layer->paused) << "no lesson at Play";
  tap(6);
  tap(7);
  advance(1);
  EXPECT_TRUE(layer->paused);
  EXPECT_TRUE(boardPaused());
  EXPECT_EQ(layer->lessons().step(), 2);
  EXPECT_EQ(lessonLine(), "FREEZ_LESSON");
  ASSERT_EQ(marks(), 1);
  // The highlight covers the red the ball flies to, with the ice picture inside.
  const brickStruct* target = nullptr;
  for (const auto& column : layer->board().columns()) {
    for (const auto& brick : column) {
      if (brick->frozen) target = brick.get();
    }
  }
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->kind, 1);
  EXPECT_EQ(mark()->getPosition(), target->sprite->getPosition());
  EXPECT_NE(mark()->getChildByTag(kHighlightTag), nullptr);

  float t = 0.4f;  // the freeze came with the landing, some 0.6 s after the drop
  bool closable = false;
  while (layer->lessons().stage() == 4 && t < 10) {
    advance(0.1f);
    t += 0.1f;
    closable = closable || layer->lessons().step() == 3;
  }
  EXPECT_TRUE(closable);
  EXPECT_GT(t, 5.3f);
  EXPECT_LT(t, 7.5f);
  advance(0.4f);
  EXPECT_FALSE(layer->paused);
  EXPECT_FALSE(boardPaused());

  // The next freeze comes without a lesson.
  const int throws = played("monster_throw.mp3");
  tap(7);
  tap(6);
  advance(1);
  EXPECT_EQ(played("monster_throw.mp3"), throws + 1);
  EXPECT_FALSE(layer->paused);
  EXPECT_EQ(marks(), 0);
}

TEST_F(BrickLessons, AStepLeftByAnotherLevelShowsNoLessonOnLevelTen) {
  // Level 11 waits for Play with its lesson; the player leaves it and plays level 10 instead.
  writeLevel(levelXml(boardWith("7"), {}), 10);
  writeLevel(freezeLevel(), 9);
  runScene();
  open(10);
  EXPECT_EQ(layer->lessons().step(), 2);
  open(9);
  EXPECT_EQ(layer->lessons().stage(), 4);
  EXPECT_EQ(layer->lessons().step(), 0);
  advance(1.2f);
  layer->playButtonPressed(nullptr);
  advance(0.5f);
  EXPECT_FALSE(layer->flow().playStopped());
  EXPECT_FALSE(layer->paused);
  EXPECT_EQ(marks(), 0);
  // Asked directly with a stage that has no brick lesson, the lesson does nothing.
  for (int stage : {4, 5, 6, -1, 99}) {
    layer->lessons().setStage(stage);
    layer->lessons().setStep(2);
    layer->runLesson2();
    EXPECT_FALSE(layer->paused) << stage;
    EXPECT_EQ(marks(), 0) << stage;
  }
}

}  // namespace
