/*
 * Gives resource tests their own folder on disk, helpers that fill it with files, and a fixture
 * that resets the engine's shared caches and search paths around each test.
 */
#pragma once
// Shared by the resource tests: a scratch folder that is the only search path, and tiny generated pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace restest {

inline std::string fixturePath(const std::string& name) {
  return std::string(QV_FIXTURE_DIR) + "/engine_res/" + name;
}

// A file that cannot be opened reads as an empty vector, not as an error.
inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// RGBA pixels where pixel (x, y) is colourAt(x, y).
template <class F>
std::vector<uint8_t> makePixels(int width, int height, F colourAt) {
  // Rows follow one another, four bytes a pixel: in a picture 8 wide, (1, 2) starts at 4 * (2 * 8
  // + 1) = 68.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      eng::Color4B c = colourAt(x, y);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  return rgba;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
inline void writeSolidPng(const std::string& path, int width, int height) {
  std::string error;
  auto rgba = makePixels(width, height, [](int, int) { return eng::Color4B{200, 100, 50, 255}; });
  ASSERT_TRUE(eng::writePng(path, width, height, rgba, error)) << error;
}

// Each test gets an empty folder as its only search path, and the caches start empty.
class ScratchFolderTest : public ::testing::Test {
 protected:
  // The process id keeps parallel test programs apart, the counter keeps tests within one program
  // apart. Fixtures that override this must call it before they use dir_.
  void SetUp() override {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_engine_res_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    eng::Files::instance().setSearchPaths({dir_.string()});
  }
  // The caches outlive a test, and tests reuse names such as "tiny.fnt", so leftovers would reach
  // the next one. The error code keeps a failed removal from throwing.
  void TearDown() override {
    eng::FontCache::instance().clear();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAllTextures();
    eng::Files::instance().setSearchPaths({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void copyFixture(const std::string& name) {
    std::filesystem::copy_file(fixturePath(name), dir_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path dir_;
};

}  // namespace restest
