// The real program's map at rest on its lowest level: the backdrop behind the roll, seen beside the slices
// and below the first one, is the slices' own green, so no band shows at the sides or under level 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ProgramFrames.h"

namespace {

namespace fs = std::filesystem;

// Median colour of a rectangle of the frame (x0..x1, y0..y1 from the top left): blades of grass, flowers
// and trees do not move it.
eng::Color4B median(const apptest::Frame& f, int x0, int y0, int x1, int y1) {
  std::vector<uint8_t> channel[3];
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const eng::Color4B p = f.at(x, y);
      channel[0].push_back(p.r);
      channel[1].push_back(p.g);
      channel[2].push_back(p.b);
    }
  }
  uint8_t mid[3];
  for (int i = 0; i < 3; ++i) {
    std::nth_element(channel[i].begin(), channel[i].begin() + long(channel[i].size() / 2), channel[i].end());
    mid[i] = channel[i][channel[i].size() / 2];
  }
  return {mid[0], mid[1], mid[2], 255};
}

void expectSameGreen(eng::Color4B band, eng::Color4B meadow, const char* where) {
  EXPECT_NEAR(band.r, meadow.r, 4) << where;
  EXPECT_NEAR(band.g, meadow.g, 4) << where;
  EXPECT_NEAR(band.b, meadow.b, 4) << where;
}

TEST(MapBackdrop, NoBandShowsBesideTheSlicesOrUnderTheFirstLevel) {
  const fs::path dir = fs::path(QV_BINARY_DIR) / "map-backdrop";
  fs::remove_all(dir);
  apptest::storeOpenLevels(dir / "data", 3);
  const fs::path shot = dir / "map.png", log = dir / "log.txt";
  ASSERT_EQ(apptest::runQuorvex({"--headless", "--size", "640x960", "--seconds", "5", "--data-dir",
                                 (dir / "data").string(), "--screenshot", shot.string()},
                                log, log),
            0)
      << apptest::slurp(log);
  const apptest::Frame f = apptest::readFrame(shot);
  ASSERT_EQ(f.width, 640);
  // The slices are 617 wide in a 640-wide window: 11 pixels of backdrop on each side.
  for (int y0 : {100, 400, 700}) {
    expectSameGreen(median(f, 0, y0, 10, y0 + 100), median(f, 14, y0, 40, y0 + 100), "left side");
    expectSameGreen(median(f, 630, y0, 640, y0 + 100), median(f, 600, y0, 626, y0 + 100), "right side");
  }
  // At rest on level 1 the roll stands 150 above its foot: the first slice ends 810 pixels down, above
  // the friends panel.
  expectSameGreen(median(f, 20, 815, 300, 850), median(f, 20, 760, 300, 805), "under level 1");
}

}  // namespace
