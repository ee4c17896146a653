// The real program in frames whose shape is not the design's: the whole design area shows between plain
// black bars, on the map and in a level; nothing of the scene reaches the bars.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramFrames.h"

namespace {

namespace fs = std::filesystem;

struct BarsCase {
  int width, height;
  int level;  // 0: the map
  // The design size the start-up chooses for that frame.
  float designWidth, designHeight;
};

class Letterbox : public ::testing::TestWithParam<BarsCase> {
 protected:
  void SetUp() override {
    dir_ = fs::path(QV_BINARY_DIR) / "letterbox" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    apptest::storeOpenLevels(dir_ / "data", 12);
  }
  fs::path dir_;
};

TEST_P(Letterbox, TheDesignAreaShowsWholeBetweenPlainBars) {
  const BarsCase c = GetParam();
  const fs::path shot = dir_ / "frame.png", log = dir_ / "log.txt";
  std::vector<std::string> args = {"--headless",
                                   "--size",
                                   std::to_string(c.width) + "x" + std::to_string(c.height),
                                   "--seconds",
                                   "4",
                                   "--data-dir",
                                   (dir_ / "data").string(),
                                   "--screenshot",
                                   shot.string()};
  if (c.level > 0) args.insert(args.end(), {"--level", std::to_string(c.level)});
  ASSERT_EQ(apptest::runQuorvex(args, log, log), 0) << apptest::slurp(log);

  const apptest::Frame frame = apptest::readFrame(shot);
  const int w = frame.width, h = frame.height;
  ASSERT_EQ(w, c.width);
  ASSERT_EQ(h, c.height);
  // Show-all: the design fills the width and is centred in the height.
  const float shown = c.designHeight * float(c.width) / c.designWidth;
  const int top = int(std::lround((float(c.height) - shown) / 2)), bottom = int(std::lround(top + shown));
  ASSERT_GT(top, 0);
  const auto litInRow = [&](int y) {
    int lit = 0;
    for (int x = 0; x < w; ++x) {
      const eng::Color4B p = frame.at(x, y);
      lit += p.r > 0 || p.g > 0 || p.b > 0;
    }
    return lit;
  };
  int inBars = 0;
  for (int y = 0; y < top; ++y) inBars += litInRow(y);
  for (int y = bottom; y < h; ++y) inBars += litInRow(y);
  EXPECT_EQ(inBars, 0) << "pixels drawn in the bars; see " << shot;
  // The scene reaches both edges of the design area.
  EXPECT_GT(litInRow(top), w / 2) << shot;
  EXPECT_GT(litInRow(bottom - 1), w / 2) << shot;
}

INSTANTIATE_TEST_SUITE_P(Frames, Letterbox,
                         ::testing::Values(BarsCase{500, 900, 0, 640, 960}, BarsCase{540, 960, 0, 640, 960},
                                           BarsCase{400, 1200, 0, 640, 1136}, BarsCase{480, 854, 3, 640, 960},
                                           BarsCase{500, 900, 5, 640, 960}));

}  // namespace
