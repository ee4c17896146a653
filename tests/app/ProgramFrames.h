#pragma once
// For runs of the real program on the map: a store with some levels open, and its screenshot read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/Store.h"
#include "engine/Texture.h"

namespace apptest {

// A progress store in `dataDir` with `unlocked` levels open and the last of them the last played, so the
// map, not the first level, follows the splash.
inline void storeOpenLevels(const std::filesystem::path& dataDir, int unlocked) {
  std::filesystem::create_directories(dataDir);
  eng::Store& store = eng::Store::instance();
  ASSERT_TRUE(store.open((dataDir / "progress.db").string()));
  store.setIntegerForKey("levelsCount", unlocked);
  store.setIntegerForKey("lastLevel", unlocked - 1);
  store.close();
}

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Pixel x, y from the top left.
  eng::Color4B at(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

inline Frame readFrame(const std::filesystem::path& png) {
  const std::string bytes = slurp(png);
  Frame f;
  std::string error;
  EXPECT_TRUE(eng::decodePng({bytes.begin(), bytes.end()}, f.width, f.height, f.rgba, error)) << error;
  return f;
}

}  // namespace apptest
