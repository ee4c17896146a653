/*
 * Checks the process-wide services: notifications, seeded random streams, the time of day and the
 * log. Their state outlives a test, so each one removes the observers and sources it installed,
 * whose callbacks may refer to its local variables.
 */
#include "EngineTestSupport.h"

namespace eng::test {
namespace {

TEST(NotificationCenterTest, ObserversRunInOrderAndChangesDuringAPostWait) {
  auto& center = NotificationCenter::instance();
  std::vector<std::string> calls;
  // Only the addresses of these matter: they tell the observers apart.
  int a = 0, b = 0, c = 0;
  center.addObserver(&a, kEventComeToForeground, [&](Ref*) {
    calls.push_back("a");
    center.removeObserver(&b, kEventComeToForeground);
    center.addObserver(&c, kEventComeToForeground, [&](Ref*) { calls.push_back("c"); });
  });
  center.addObserver(&b, kEventComeToForeground, [&](Ref*) { calls.push_back("b"); });
  center.addObserver(&b, "other", [&](Ref*) { calls.push_back("other"); });
  center.postNotification(kEventComeToForeground);
  // b is removed before its turn and is not called, while c, added during the post, first hears
  // the next one.
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  EXPECT_EQ(center.observerCount(kEventComeToForeground), 2);
  center.removeAllObservers(&a);
  center.removeAllObservers(&b);
  center.postNotification(kEventComeToForeground);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  center.removeAllObservers(&c);
  EXPECT_EQ(center.observerCount(kEventComeToForeground), 0);
  EXPECT_EQ(center.observerCount("other"), 0);
}

TEST(RandomTest, SeededStreamsRepeatAndDifferFromEachOther) {
  auto draw = [](RandomStream s) {
    std::vector<uint32_t> v;
    for (int i = 0; i < 8; ++i) v.push_back(randomU32(s));
    return v;
  };
  seedRandom(42);
  const auto board = draw(RandomStream::Board);
  const auto effects = draw(RandomStream::Effects);
  seedRandom(42);
  draw(RandomStream::Effects);  // drawing effects first must not move the board stream
  // Each stream has its own state, so the order in which streams are drawn does not change their
  // numbers.
  EXPECT_EQ(draw(RandomStream::Board), board);
  EXPECT_NE(board, effects);
  seedRandom(43);
  EXPECT_NE(draw(RandomStream::Board), board);
}

TEST(RandomTest, ScriptedSourcesAndClock) {
  uint32_t next = 0;
  // The first draw gives the lowest value and later ones the highest, which reach 0 and 1 exactly,
  // both ends included.
  setRandomSource(RandomStream::Effects, [&] { return next++ == 0 ? 0u : 0xFFFFFFFFu; });
  EXPECT_EQ(effectsRandom01(), 0.0f);
  EXPECT_EQ(effectsRandomMinus1To1(), 1.0f);
  // The source refers to the local next, so it must be taken out before the test returns.
  setRandomSource(RandomStream::Effects, nullptr);
  setTimeOfDaySource([] { return 1234.5; });
  EXPECT_EQ(timeOfDay(), 1234.5);
  setTimeOfDaySource(nullptr);
  // A real clock in seconds since 1970 is well past this, while the scripted 1234.5 is not.
  EXPECT_GT(timeOfDay(), 1.6e9);
}

TEST(LogTest, FormatsLinesIntoTheInstalledSink) {
  LogCapture capture;
  logLine("level %03d of %s", 7, "69");
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"level 007 of 69"});
  EXPECT_TRUE(capture.contains("of 69"));
  EXPECT_FALSE(capture.contains("missing"));
}

}  // namespace
}  // namespace eng::test
