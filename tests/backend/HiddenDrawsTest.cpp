// Leaving out draws that cannot change a pixel must not change a pixel: real frames of the game (start-up,
// the map, level 8 before and during play) drawn on the software renderer with every draw sent as it came,
// then with the hidden ones left out, hash the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessFrame.h"
#include "engine/Engine.h"
#include "level/LevelEditor.h"
#include "shell/AppEntry.h"

namespace {

using qvtest::HeadlessFrame;

constexpr int kFrameW = 640, kFrameH = 1136;

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

struct FrameHashes {
  uint64_t everyDraw = 0, leftOut = 0;
  int skipped = 0;
};

class HiddenDraws : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::instance().reset();
    eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
    eng::Audio::instance().setBackend(nullptr);
    eng::seedRandom(3);
    frame_ = std::make_unique<HeadlessFrame>(kFrameW, kFrameH);
    shell::surfaceCreated(kFrameW, kFrameH);
  }
  void TearDown() override {
    LevelEditor::releaseSharedScene();
    eng::Director::instance().reset();
    frame_.reset();
    eng::TextureCache::instance().removeAllTextures();
  }
  void advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
  }
  void tap(float x, float y) {
    auto& touches = eng::Director::instance().getTouchDispatcher();
    touches.handleTouch(eng::TouchPhase::Began, 0, {x, y});
    touches.handleTouch(eng::TouchPhase::Ended, 0, {x, y});
  }
  FrameHashes hashes(const std::string& name) {
    FrameHashes out;
    int w = 0, h = 0;
    frame_->renderer().setSkipsHiddenDraws(false);
    eng::Director::instance().drawScene(frame_->renderer());
    out.everyDraw = fnv1a(frame_->display().readPixels(w, h));
    frame_->renderer().setSkipsHiddenDraws(true);
    eng::Director::instance().drawScene(frame_->renderer());
    out.skipped = frame_->renderer().skippedThisFrame();
    out.leftOut = fnv1a(frame_->display().readPixels(w, h));
    if (out.everyDraw != out.leftOut) frame_->display().writeScreenshot(name + ".png");
    return out;
  }
  std::unique_ptr<HeadlessFrame> frame_;
};

TEST_F(HiddenDraws, FramesOfPlayHashTheSameWithHiddenDrawsLeftOut) {
  struct Moment {
    const char* name;
    std::function<void()> before;
  };
  std::vector<Moment> moments = {
      {"splash", [&] { advance(1); }},
      {"after_splash", [&] { advance(3); }},
      {"level8_start",
       [&] {
         LevelEditor::openLevelDirectly(8);
         advance(2.5f);
       }},
      {"level8_play",
       [&] {
         // Whatever covers the board first goes on a tap; then a lift and a drop across the board.
         tap(320, 900);
         advance(1.5f);
         tap(120, 700);
         advance(0.1f);
         tap(520, 700);
         advance(0.6f);
       }},
      {"level8_later",
       [&] {
         tap(40, 700);
         tap(600, 700);
         advance(0.4f);
       }},
  };
  int skipped = 0;
  for (const Moment& m : moments) {
    m.before();
    FrameHashes h = hashes(std::string("hidden_draws_") + m.name);
    EXPECT_EQ(h.everyDraw, h.leftOut) << m.name << ": leaving draws out changed the frame";
    skipped += h.skipped;
  }
  // The frames do hold draws that change nothing (transparent layers, a plain layer under the background).
  EXPECT_GT(skipped, 0);
}

}  // namespace
