/*
 * Feeds frame sizes to the code that picks the game's design size and checks the result in the log
 * and in the General globals. Ordinary frames go through the director and applyDesignResolution,
 * while unusable ones go straight to chooseDesignSize. The log is read as evidence, so the wording
 * of its lines is part of what these tests fix.
 */
#include <cstdio>

#include "ShellTestEnvironment.h"
#include "shell/DesignResolution.h"
#include "shell/General.h"

namespace {

struct FrameCase {
  float width, height;
  float designWidth, designHeight;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class DesignResolutionTest : public ShellTest, public ::testing::WithParamInterface<FrameCase> {};

// The chosen size as the start-up log line reports it.
bool loggedDesignSize(const eng::LogCapture& log, float& width, float& height) {
  for (const std::string& line : log.lines()) {
    // sscanf matches from the start of the line and gives 2 only when both numbers are read, so
    // the line that begins with "1 Design width" is skipped.
    if (std::sscanf(line.c_str(), "Design width = %f, design height = %f", &width, &height) == 2) return true;
  }
  return false;
}

TEST_P(DesignResolutionTest, LogsAndAppliesTheChosenSize) {
  const FrameCase c = GetParam();
  eng::Director::instance().setFrameSize({c.width, c.height});
  shell::applyDesignResolution();

  float w = 0, h = 0;
  ASSERT_TRUE(loggedDesignSize(log, w, h));
  EXPECT_FLOAT_EQ(w, c.designWidth);
  EXPECT_NEAR(h, c.designHeight, 0.001f);
  EXPECT_FLOAT_EQ(General::windowSize.width, c.designWidth);
  EXPECT_NEAR(General::windowSize.height, c.designHeight, 0.001f);
  EXPECT_FLOAT_EQ(General::centerPoint.x, General::windowSize.width * 0.5f);
  EXPECT_FLOAT_EQ(General::centerPoint.y, General::windowSize.height * 0.5f);
}

// 800 x 1280 scales by 1136/1280 to 710 x 1136 and keeps its shape. 720 x 1280 would come to 639
// wide the same way, yet 640 is expected, so the shape may change slightly.
INSTANTIATE_TEST_SUITE_P(
    FrameSizes, DesignResolutionTest,
    ::testing::Values(FrameCase{640, 960, 640, 960}, FrameCase{640, 1136, 640, 1136},
                      FrameCase{768, 1024, 768, 1024}, FrameCase{800, 1280, 710, 1136},
                      FrameCase{480, 800, 640, 800.0f * 640 / 480}, FrameCase{1536, 2048, 768, 1024},
                      FrameCase{720, 1280, 640, 1136}, FrameCase{1080, 1920, 640, 1136},
                      FrameCase{1440, 2560, 640, 1136}, FrameCase{480, 854, 640, 960},
                      FrameCase{540, 960, 640, 960}, FrameCase{320, 480, 640, 960},
                      // Single precision: 1136/1920 times 1200 lands just under 710.
                      FrameCase{1200, 1920, 709, 1136},
                      // Bounds are inclusive; a landscape frame and a tiny one fall back.
                      FrameCase{768, 1136, 768, 1136}, FrameCase{1920, 1080, 768, 1080},
                      FrameCase{1, 1, 768, 960}));

class UnusableFrameTest : public ::testing::TestWithParam<eng::Size> {};

// A zero or negative frame cannot be divided by.
TEST_P(UnusableFrameTest, FallsBackToTheSmallestDesignSize) {
  // Built before the call so that the fallback message is captured; this suite does not derive
  // from ShellTest and needs a log of its own.
  eng::LogCapture log;
  EXPECT_EQ(shell::chooseDesignSize(GetParam()), eng::Size(640, 960));
  EXPECT_TRUE(log.contains("falls back to 640 x 960"));
}

INSTANTIATE_TEST_SUITE_P(Frames, UnusableFrameTest,
                         ::testing::Values(eng::Size{0, 0}, eng::Size{0, 960}, eng::Size{640, 0},
                                           eng::Size{-640, 960}, eng::Size{640, -1}));

TEST_F(ShellTest, FrameSizeIsLoggedBeforeTheChoice) {
  eng::Director::instance().setFrameSize({800, 1280});
  shell::applyDesignResolution();
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("1 Design width = 800.000000 Design height = 1280.000000"),
            std::string::npos);
}

}  // namespace
