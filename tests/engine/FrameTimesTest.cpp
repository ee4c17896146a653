// The frame-time summary a run logs: percentiles from counts in 0.05 ms steps, the spread of intervals.
#include <gtest/gtest.h>

#include "engine/FrameTimes.h"

namespace {

using eng::DurationHistogram;

TEST(FrameTimes, PercentilesComeFromTheCountedDurations) {
  DurationHistogram h;
  // 98 frames of 1 ms, one of 9 ms, one of 250 ms (past the last step: still counted, and the maximum).
  for (int i = 0; i < 98; ++i) h.add(0.001);
  h.add(0.009);
  h.add(0.250);
  EXPECT_EQ(h.count(), 100);
  EXPECT_NEAR(h.percentileMs(0.5), 1.0, 0.051);
  EXPECT_NEAR(h.percentileMs(0.98), 1.0, 0.051);
  EXPECT_NEAR(h.percentileMs(0.99), 9.0, 0.051);
  EXPECT_DOUBLE_EQ(h.percentileMs(1.0), 250.0);
  EXPECT_DOUBLE_EQ(h.maxMs(), 250.0);
}

TEST(FrameTimes, SpreadOfEvenIntervalsIsZeroAndOfUnevenOnesIsTheirDeviation) {
  DurationHistogram even, uneven;
  for (int i = 0; i < 10; ++i) even.add(1.0 / 60);
  for (int i = 0; i < 10; ++i) uneven.add(i % 2 ? 0.015 : 0.019);
  EXPECT_NEAR(even.spreadMs(), 0.0, 1e-6);
  EXPECT_NEAR(even.meanMs(), 16.667, 0.001);
  EXPECT_NEAR(uneven.spreadMs(), 2.0, 1e-6);
  EXPECT_EQ(DurationHistogram().percentileMs(0.99), 0.0);
}

TEST(FrameTimes, SummaryIsEmptyUntilAFrameIsDrawnAndNamesItsFigures) {
  eng::FrameTimes times;
  times.start();
  EXPECT_EQ(times.summary(), "");
  times.addDrawn(0.002);
  EXPECT_NE(times.summary().find("Frame times: 1 drawn, draw and present p50 2.00 ms"), std::string::npos);
  EXPECT_EQ(times.summary().find("interval"), std::string::npos);
  times.addInterval(1.0 / 60);
  EXPECT_NE(times.summary().find("interval mean 16.67 ms, jitter 0.00 ms sd"), std::string::npos);
}

}  // namespace
