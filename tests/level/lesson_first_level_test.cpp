// The first level's lesson: its timeline, the exercise that only takes column 6 and then column 1, the
// break it leads to, and the level's start window that follows, with no row pushed in meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DesktopHost.h"
#include "level/LessonFixture.h"
#include "map/Map.h"
#include "shell/HostBridge.h"

namespace {

using FirstLesson = LessonTest;

// The run of two reds at the foot of column 6 lands under column 1's red and beside column 0's red.
const std::vector<std::string> kLessonBoard = {"2 3 2 1 3", "3 2 1",     "2 3 2 3",   "3 2 3 2",
                                               "2 3 3 3",   "3 2 3 2 2", "3 2 3 1 1", "2 3 2 3"};
// Rows every three seconds, which the lesson must hold back.
std::string lessonLevel() {
  return LessonTest::levelXml(kLessonBoard, {.maxScore = 80, .randColor = 3, .rowTime = 3});
}

TEST_F(FirstLesson, TextsComeInTurnAndTheBoardIsHandedOverAtSevenPointSixFive) {
  load(lessonLevel(), 0);
  EXPECT_EQ(layer->lessons().stage(), 6);
  EXPECT_FALSE(layer->window().frame()->isVisible()) << "the lesson takes the start window's place";
  struct Moment {
    float t;
    const char* text;
    int step;
    bool stopped, paused;
  };
  for (Moment m : {Moment{1.3f, "WELCOME", 1, true, true}, Moment{3.8f, "LESSON_1.1", 1, true, true},
                   Moment{7.0f, "LESSON_1.2", 1, true, true}, Moment{7.7f, "LESSON_1.2", 4, false, false}}) {
    until(m.t);
    SCOPED_TRACE(m.t);
    EXPECT_EQ(lessonLine(), m.text);
    EXPECT_GT(layer->lessons().window()->getOpacity(), 0);
    EXPECT_EQ(layer->lessons().step(), m.step);
    EXPECT_EQ(layer->flow().playStopped(), m.stopped);
    EXPECT_EQ(boardPaused(), m.paused);
  }
  // The last text stands at the top, over the highlighted brick and the finger.
  const float top = General::windowSize.height - layer->lessons().window()->getContentSize().height / 2;
  EXPECT_FLOAT_EQ(layer->lessons().window()->getPosition().y, top);
  ASSERT_NE(mark(), nullptr);
  EXPECT_EQ(mark()->getOpacity(), 255);
  EXPECT_EQ(mark()->getPosition(), layer->cellPosition(6, 4));
  EXPECT_EQ(layer->board().laser()->getOpacity(), 255);
  EXPECT_EQ(layer->lessons().finger()->getOpacity(), 255);
  EXPECT_EQ(layer->window().dim()->getOpacity(), 150);
}

// Degrees between the way the finger points (from its wrist to its tip) and the way from its tip to `target`.
float fingerMiss(const eng::Sprite* finger, eng::Vec2 target) {
  const eng::Size size = finger->getContentSize();
  const eng::Vec2 tip = finger->convertToWorldSpace({size.width / 2, size.height});
  const eng::Vec2 wrist = finger->convertToWorldSpace({size.width / 2, 0});
  const float pointing = std::atan2(tip.y - wrist.y, tip.x - wrist.x);
  const float toward = std::atan2(target.y - tip.y, target.x - tip.x);
  return std::abs(std::remainder(pointing - toward, 2 * std::numbers::pi_v<float>)) * 180 /
         std::numbers::pi_v<float>;
}

TEST_F(FirstLesson, TheFingerPointsAtWhatEachStepAsksForAndTheTextAsksForThatStep) {
  host::installDesktopHost("en", {QV_ASSET_DIR});
  load(lessonLevel(), 0);
  auto shownText = [this] {
    std::string text;
    for (int k = 1; k <= layer->lessons().text()->lineCount(); ++k)
      text += layer->lessons().text()->line(k)->getString() + " ";
    return text;
  };
  until(7.7f);
  ASSERT_EQ(layer->lessons().step(), 4);
  EXPECT_LT(fingerMiss(layer->lessons().finger(), layer->cellPosition(6, 4)), 2) << "at the brick to lift";
  EXPECT_NE(shownText().find("lift"), std::string::npos) << shownText();
  EXPECT_EQ(shownText().find("drop"), std::string::npos) << shownText();

  tap(6);
  wait(1.2f);
  ASSERT_EQ(layer->lessons().step(), 5);
  EXPECT_EQ(layer->lessons().finger()->getOpacity(), 255);
  EXPECT_LT(fingerMiss(layer->lessons().finger(), layer->cellPosition(1, 4)), 2)
      << "at the cell the run will take";
  EXPECT_NE(shownText().find("drop"), std::string::npos) << shownText();
  EXPECT_EQ(shownText().find("lift"), std::string::npos) << shownText();
  shell::installHostBridge(nullptr);
}

TEST_F(FirstLesson, TouchesAndPauseDoNothingBeforeTheHandOverAndTheBeamRunsOnThePausedBoard) {
  load(lessonLevel(), 0);
  until(5);
  const auto before = board();
  tap(6);
  layer->pausePressed(nullptr);
  wait(0.5f);
  EXPECT_TRUE(layer->board().tapBricks().empty());
  EXPECT_EQ(played("wrong.mp3"), 0);
  EXPECT_FALSE(layer->paused);
  EXPECT_EQ(board(), before);
  until(7.4f);
  EXPECT_TRUE(boardPaused());
  EXPECT_GT(layer->board().laser()->getOpacity(), 0);
  EXPECT_LT(layer->board().laser()->getOpacity(), 255);
}

TEST_F(FirstLesson, PauseStaysRefusedWhileTheExerciseIsPlayed) {
  load(lessonLevel(), 0);
  until(7.7f);
  ASSERT_FALSE(layer->flow().playStopped()) << "the board takes touches now";
  for (int step : {4, 5}) {
    SCOPED_TRACE(step);
    if (step == 5) {
      tap(6);
      wait(0.6f);
    }
    ASSERT_EQ(layer->lessons().step(), step);
    press(layer->hud().pauseButton());
    wait(0.5f);
    EXPECT_FALSE(layer->paused);
    EXPECT_EQ(layer->window().frame()->getOpacity(), 0);
    EXPECT_FALSE(boardPaused());
  }
  tap(1);
  wait(1.5f);
  EXPECT_EQ(layer->flow().score(), 40) << "the exercise went on";
}

TEST_F(FirstLesson, OnlyColumnSixLiftsAndOnlyColumnOneTakesTheDrop) {
  load(lessonLevel(), 0);
  until(7.7f);
  const auto start = board();
  int wrong = 0;
  for (int column : {0, 1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(column);
    tap(column);
    wait(0.2f);
    EXPECT_EQ(played("wrong.mp3"), ++wrong);
    EXPECT_TRUE(layer->board().tapBricks().empty());
    EXPECT_EQ(layer->lessons().step(), 4);
    EXPECT_EQ(board(), start);
  }

  tap(6);
  wait(1.2f);
  EXPECT_EQ(layer->lessons().step(), 5);
  ASSERT_EQ(layer->board().tapBricks().size(), 2u);
  EXPECT_EQ(marks(), 4) << "the run's partners and the cells it will take";
  ASSERT_NE(layer->getChildByTag(kTargetTag), nullptr);
  EXPECT_EQ(layer->getChildByTag(kTargetTag)->getOpacity(), 255);
  EXPECT_EQ(lessonLine(), "LESSON_1.3");
  const auto lifted = board();

  for (int column : {0, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(column);
    tap(column);
    wait(0.2f);
    EXPECT_EQ(played("wrong.mp3"), ++wrong);
    EXPECT_EQ(layer->board().tapBricks().size(), 2u) << "the group stays lifted";
    EXPECT_TRUE(layer->board().flyingTaps().empty());
    EXPECT_EQ(layer->lessons().step(), 5);
    EXPECT_EQ(board(), lifted);
  }
  // Dragged over column 3 and let go there: refused as well.
  press(6);
  drag(3);
  release(3);
  wait(0.2f);
  EXPECT_EQ(played("wrong.mp3"), ++wrong);
  EXPECT_EQ(layer->board().tapBricks().size(), 2u);

  tap(1);
  EXPECT_EQ(layer->lessons().step(), 6);
  EXPECT_TRUE(layer->flow().playStopped());
  wait(1.5f);
  EXPECT_EQ(kinds(1), (std::vector<int>{3, 2})) << "the reds broke";
  EXPECT_EQ(kinds(0), (std::vector<int>{2, 3, 2, 3}));
  EXPECT_EQ(kinds(6), (std::vector<int>{3, 2, 3}));
  EXPECT_EQ(layer->flow().score(), 40);
  EXPECT_EQ(marks(), 0);
  EXPECT_EQ(layer->getChildByTag(kTargetTag), nullptr);
}

TEST_F(FirstLesson, TheExerciseEndsInTheStartWindowAndRowsComeOnlyAfterPlay) {
  load(lessonLevel(), 0);
  until(7.7f);
  tap(6);
  wait(0.5f);
  tap(1);
  // The group lands at once; the lesson ends two seconds later.
  wait(1.5f);
  EXPECT_EQ(layer->lessons().stage(), 6);
  wait(1.5f);
  EXPECT_EQ(layer->lessons().stage(), 5);
  EXPECT_EQ(layer->lessons().step(), 0);
  EXPECT_EQ(layer->board().overlayNode()->getZOrder(), 2);
  EXPECT_TRUE(layer->flow().playStopped());
  wait(1);
  EXPECT_TRUE(windowOpen());
  EXPECT_EQ(windowText(level::kTitleLabelTag), "LEVEL 1");
  // Three-second rows: none came in the twelve seconds of the lesson and its window.
  EXPECT_EQ(layer->tallestColumnHeight(), 5);
  EXPECT_EQ(kinds(1), (std::vector<int>{3, 2}));

  press(child(level::kPlayButtonTag));
  EXPECT_FALSE(layer->flow().playStopped());
  wait(4);
  EXPECT_EQ(kinds(1).size(), 3u) << "a row came after Play";
  // The level plays on to its win: three greens from column 4 under the green foot of column 6.
  tap(4);
  tap(6);
  EXPECT_LT(runUntilEnded(), 10);
  EXPECT_EQ(layer->flow().result(), LevelEditor::LevelResult::Won);
}

TEST_F(FirstLesson, RunsWhenAFirstStartsMapSendsThePlayerOnFromAnotherLevel) {
  // A fresh store and a level opened straight away, as `--level 5` does; its menu builds the map, which on
  // a first start opens level 1 while the level scene is still leaving.
  writeLevel(lessonLevel(), 0);
  play({"2 1 1 1", "2 1"}, {.maxScore = 500}, 4);
  press(layer->hud().pauseButton());
  advance(1);
  press(child(level::kMenuButtonTag));
  ASSERT_EQ(Map::getUnlockedLevelsCount(), 1);
  for (int frame = 0; frame < 600 && eng::Director::instance().getRunningScene() == scene; ++frame)
    step(1.0f / 60);
  for (int frame = 0; frame < 600 && eng::Director::instance().getRunningScene() != scene; ++frame)
    step(1.0f / 60);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), scene) << "back on the level scene";
  clock = 0;
  EXPECT_EQ(layer->levelIndex, 0);
  until(1.6f);
  EXPECT_EQ(lessonLine(), "WELCOME");
  EXPECT_GT(layer->lessons().window()->getOpacity(), 0);
  until(7.7f);
  EXPECT_EQ(layer->lessons().step(), 4);
  EXPECT_EQ(marks(), 1) << "one highlight, none left from the lesson the scene took away";
  tap(6);
  EXPECT_EQ(layer->board().tapBricks().size(), 2u) << "the exercise takes the player's touches";
  Map::releaseSharedScene();
}

TEST_F(FirstLesson, ALevelFileThatDoesNotFitTheScriptGoesStraightToTheStartWindow) {
  load(LessonTest::levelXml({"1 2", "2 1"}, {.maxScore = 80}), 0);
  EXPECT_EQ(layer->lessons().stage(), 5);
  wait(1);
  EXPECT_TRUE(windowOpen());
}

}  // namespace
