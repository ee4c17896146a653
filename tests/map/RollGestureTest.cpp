// The roll under a finger: drags with their bounds, direction changes, throws, and what counts as a tap.
#include "MapFixture.h"

namespace {

constexpr float kX = 600;

class RollGestureTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    if (IsSkipped()) return;
    launch({.unlocked = 5, .last = 0, .stars = {}});
  }
  // The roll after its follow and throw moves have run out.
  static float restingOffset() {
    for (int i = 0; i < 600 && roll()->numberOfRunningActions() > 0; ++i) step();
    return roll()->getPosition().y;
  }
  static double now() { return eng::Director::instance().getTotalTime(); }
};

struct DragCase {
  float start;
  float fingerUp;  // positive: the finger goes up the screen
  float end;
};

class RollDragTest : public RollGestureTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RollDragTest, TheRollFollowsTheFingerInsideItsRange) {
  const DragCase& c = GetParam();
  scrollTo(c.start);
  touch(eng::TouchPhase::Began, {kX, 400});
  for (int k = 1; k <= 10; ++k) {
    step();
    touch(eng::TouchPhase::Moved, {kX, 400 + c.fingerUp * float(k) / 10});
    // At a bound a further pull is cut to nothing and starts no move.
    if (c.start == c.end) {
      EXPECT_EQ(roll()->numberOfRunningActions(), 0);
    }
  }
  // A cancelled touch throws nothing, so only the drag shows.
  touch(eng::TouchPhase::Cancelled, {kX, 400 + c.fingerUp});
  EXPECT_FLOAT_EQ(restingOffset(), c.end);
  EXPECT_FLOAT_EQ(roll()->getScrollOffset(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Roll, RollDragTest,
                         ::testing::Values(DragCase{-2000, 100, -1900}, DragCase{-2000, -300, -2300},
                                           DragCase{150, 100, 150}, DragCase{100, 100, 150},
                                           DragCase{-4786, -100, -4786}, DragCase{-4700, -200, -4786}));

struct FlingCase {
  float start;
  float speed;  // units per millisecond over the 100 ms of the drag
  float end;
  float seconds;  // how long the throw runs
};

class RollFlingTest : public RollGestureTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(RollFlingTest, AReleaseThrowsTheRollWithTheSpeedOfTheDrag) {
  const FlingCase& c = GetParam();
  scrollTo(c.start);
  drag({kX, 400}, {kX, 400 + c.speed * 100}, 6);
  ASSERT_TRUE(roll()->isMoving());
  EXPECT_NEAR(roll()->getScrollOffset(), c.end, 0.5);
  for (float t = 0; t < c.seconds - 0.1f; t += 1.0f / 60) step();
  EXPECT_GT(std::abs(roll()->getPosition().y - c.end), 0.5f) << "the throw ended early";
  for (float t = 0; t < 0.2f; t += 1.0f / 60) step();
  EXPECT_NEAR(roll()->getPosition().y, c.end, 0.5);
  EXPECT_EQ(roll()->numberOfRunningActions(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Roll, RollFlingTest,
    ::testing::Values(FlingCase{-2000, 2, -2000 + 200 + 1000, 1.0f},
                      // Above 3 the speed counts as 4: 4000 units, over 4000 / 3.5 / 500 s.
                      FlingCase{-4700, 3.5f, -4700 + 350 + 4000, 4000 / 3.5f / 500},
                      FlingCase{-2000, -1, -2000 - 100 - 250, 0.5f},
                      // Cut at the top: 250 of the 1000 units remain, over 250 / 2 / 500 s.
                      FlingCase{-300, 2, 150, 0.25f}));

TEST_F(RollGestureTest, ADragThatTookNoTimeThrowsNothing) {
  scrollTo(-2000);
  touch(eng::TouchPhase::Began, {kX, 400});
  touch(eng::TouchPhase::Moved, {kX, 440});
  touch(eng::TouchPhase::Ended, {kX, 440});
  EXPECT_FLOAT_EQ(restingOffset(), -1960);
}

TEST_F(RollGestureTest, AReversalRestartsTheSpeedFromWhereTheFingerTurned) {
  scrollTo(-2000);
  touch(eng::TouchPhase::Began, {kX, 400});
  for (int k = 1; k <= 6; ++k) {
    step();
    touch(eng::TouchPhase::Moved, {kX, 400 - 20.0f * float(k)});
  }
  // Turns upward: 10 units a frame for six frames.
  double turnedAt = 0;
  for (int k = 1; k <= 6; ++k) {
    step();
    if (k == 1) turnedAt = now();
    touch(eng::TouchPhase::Moved, {kX, 280 + 10.0f * float(k)});
  }
  touch(eng::TouchPhase::Ended, {kX, 340});
  double speed = 50 / ((now() - turnedAt) * 1000);
  float expected = float(-2000 - 120 + 60 + 250 * speed * speed);
  EXPECT_NEAR(restingOffset(), expected, 0.5);
}

struct TapCase {
  const char* what;
  float slide;  // how far the finger strays before it lifts
  bool onMark;  // on the mark of `level`, or on the grass left of every mark
  int level;
  bool opens;
  bool refused;  // "wrong.mp3"
};

class RollTapTest : public RollGestureTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(RollTapTest, OnlyATapOnAnUnlockedMarkOpensItsLevel) {
  const TapCase& c = GetParam();
  scrollTo(150);
  eng::Vec2 at = c.onMark ? markOnScreen(c.level) : eng::Vec2{20, markOnScreen(c.level).y};
  touch(eng::TouchPhase::Began, at);
  step();
  touch(eng::TouchPhase::Moved, at + eng::Vec2{0, c.slide});
  touch(eng::TouchPhase::Ended, at + eng::Vec2{0, c.slide});
  EXPECT_EQ(ObjCCalls::getLastLevel(), c.opens ? c.level : 0) << c.what;
  EXPECT_EQ(Map::mapIsVisible(), !c.opens) << c.what;
  EXPECT_EQ(effectCount("tap2.mp3"), c.opens ? 1 : 0) << c.what;
  EXPECT_EQ(effectCount("wrong.mp3"), c.refused ? 1 : 0) << c.what;
  EXPECT_EQ(roll()->tapGlow() != nullptr, c.opens) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Roll, RollTapTest,
                         ::testing::Values(TapCase{"frontier", 0, true, 4, true, false},
                                           TapCase{"exactly five units is still a tap", 5, true, 2, true,
                                                   false},
                                           TapCase{"six units is a drag", 6, true, 2, false, false},
                                           TapCase{"just above the frontier", 0, true, 5, false, true},
                                           TapCase{"far above the frontier", 0, true, 11, false, true},
                                           TapCase{"between marks", 0, false, 2, false, false}));

TEST_F(RollGestureTest, ASecondTapWhileTheLevelLoadsOpensNothingMore) {
  scrollTo(150);
  tap(markOnScreen(3));
  tap(markOnScreen(1));
  EXPECT_EQ(ObjCCalls::getLastLevel(), 3);
  EXPECT_EQ(Map::getCurrentLevelNumber(), 4);
  EXPECT_EQ(host->count("showProgressDialog"), 0);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(host->count("showProgressDialog"), 1);
}

TEST_F(RollGestureTest, SlicePicturesStayWithinTwoOfTheBottomSliceAcrossTheWholeRoll) {
  scrollTo(150);
  roll()->animateSlices();
  EXPECT_EQ(roll()->loadedSlices(), (std::vector<int>{0, 1, 2}));
  size_t most = 0;
  // Down the roll to its top and back, a finger's sweep at a time.
  for (float fingerUp : {-600.0f, 600.0f}) {
    for (int sweep = 0; sweep < 10; ++sweep) {
      touch(eng::TouchPhase::Began, {kX, fingerUp < 0 ? 800.0f : 100.0f});
      for (int k = 1; k <= 30; ++k) {
        step();
        touch(eng::TouchPhase::Moved, {kX, (fingerUp < 0 ? 800.0f : 100.0f) + fingerUp * float(k) / 30});
        std::vector<int> loaded = roll()->loadedSlices();
        most = std::max(most, loaded.size());
        EXPECT_TRUE(std::find(loaded.begin(), loaded.end(), 5) == loaded.end());
      }
      touch(eng::TouchPhase::Cancelled, {kX, 0});
      for (int i = 0; i < 4; ++i) step();
    }
    if (fingerUp < 0) {
      EXPECT_FLOAT_EQ(roll()->getPosition().y, -4786);
      EXPECT_EQ(roll()->loadedSlices(), (std::vector<int>{1, 2, 3, 4}));
    }
  }
  EXPECT_LE(most, 5u);
  EXPECT_FLOAT_EQ(roll()->getPosition().y, 150);
  EXPECT_EQ(roll()->loadedSlices(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
