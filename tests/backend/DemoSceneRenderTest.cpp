// The demo scene drawn headless, checked at chosen pixels: every node type where the player would see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "DemoPictures.h"
#include "DemoScene.h"
#include "HeadlessFrame.h"
#include "engine/Engine.h"

namespace {

using namespace eng;
using namespace app::demo;
using qvtest::describe;
using qvtest::HeadlessFrame;
using qvtest::near;

// Each test gets its own start: a reset director, freshly written demo pictures and no frame until
// show() makes one. Tests read pixels by design position, so they do not depend on the frame's
// size.
class DemoSceneRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    // The process id keeps test processes running side by side out of each other's pictures.
    dir_ = std::filesystem::temp_directory_path() / ("qv-demo-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    ASSERT_TRUE(writeDemoResources(dir_.string()));
    Files::instance().setSearchPaths({dir_.string(), QV_ASSET_DIR});
  }
  void TearDown() override {
    // The scene goes first, while the renderer it was drawn with still exists. Then the frame
    // goes, and its destructor takes the renderer out of the director. Emptying the texture cache
    // makes the next test load its pictures anew.
    Director::instance().reset();
    frame_.reset();
    TextureCache::instance().removeAllTextures();
    std::filesystem::remove_all(dir_);
  }
  // Opens a frame of that size, runs the demo for `steps` frames of 1/60 s and draws it.
  HeadlessFrame& show(int width, int height, int steps = 2) {
    // The frame comes before the scene because its constructor installs the renderer in the
    // director.
    frame_ = std::make_unique<HeadlessFrame>(width, height);
    Director& director = Director::instance();
    director.setFrameSize({float(width), float(height)});
    director.runWithScene(createDemoScene());
    // Fixed steps instead of real time make timers, actions and particles advance by the same
    // amount on every machine.
    for (int i = 0; i < steps; ++i) director.mainLoop(1.0f / 60);
    frame_->drawScene();
    return *frame_;
  }

  std::filesystem::path dir_;
  std::unique_ptr<HeadlessFrame> frame_;
};

struct Probe {
  const char* what;
  Vec2 at;  // design units
  Color4B expected;
  // Largest difference allowed in each of red, green and blue; near() does not compare alpha.
  int tolerance;
};

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBg = kBackground;

// Many probes come in pairs, one where paint must be and one where the background must show, so a
// node that is too large or misplaced fails as surely as a missing one. The upright bar is white
// 40 units above its centre and absent 30 units to the side. Design y points up, so the radial
// timer at 75 % runs clockwise from the top: upper right and lower left are drawn, upper left is
// still empty. The table's probes just outside its edges test the clipping.
const Probe kProbes[] = {
    {"plain sprite", kPlainSprite, {220, 30, 30, 255}, 2},
    {"flipped sprite, left shows the right half",
     {kFlippedSprite.x - 20, kFlippedSprite.y},
     {40, 80, 240, 255},
     2},
    {"flipped sprite, right shows the left half",
     {kFlippedSprite.x + 20, kFlippedSprite.y},
     {240, 220, 30, 255},
     2},
    {"rotated bar stands upright", {kRotatedSprite.x, kRotatedSprite.y + 40}, kWhite, 2},
    {"rotated bar is narrow", {kRotatedSprite.x + 30, kRotatedSprite.y}, kBg, 2},
    {"additive red on blue is magenta", kAdditiveSquare, {255, 40, 255, 255}, 3},
    {"rotated atlas frame, left half", {kRotatedFrame.x - 20, kRotatedFrame.y}, kFrameLeft, 2},
    {"rotated atlas frame, right half", {kRotatedFrame.x + 20, kRotatedFrame.y}, kFrameRight, 2},
    {"trimmed frame sits in its top-right quarter",
     {kTrimmedFrame.x + 15, kTrimmedFrame.y + 15},
     kTrimColour,
     2},
    {"trimmed frame leaves its bottom-left empty", {kTrimmedFrame.x - 15, kTrimmedFrame.y - 15}, kBg, 2},
    {"batch child, left half", {kBatch.x - 60, kBatch.y}, kFrameLeft, 2},
    {"batch child, right half", {kBatch.x + 60, kBatch.y}, kFrameRight, 2},
    {"radial timer, first quarter drawn", {kRadialTimer.x + 25, kRadialTimer.y + 25}, kWhite, 2},
    {"radial timer, third quarter drawn", {kRadialTimer.x - 25, kRadialTimer.y - 25}, kWhite, 2},
    {"radial timer, last quarter empty at 75 %", {kRadialTimer.x - 25, kRadialTimer.y + 25}, kBg, 2},
    {"bar timer, left half drawn", {kBarTimer.x - 40, kBarTimer.y}, {250, 230, 40, 255}, 2},
    {"bar timer, right half empty", {kBarTimer.x + 40, kBarTimer.y}, kBg, 2},
    {"render texture, its white square", {kRenderTexture.x - 25, kRenderTexture.y - 25}, kWhite, 2},
    {"render texture, its clear colour",
     {kRenderTexture.x + 25, kRenderTexture.y + 25},
     kRenderTextureClear,
     2},
    {"table, first cell under the top edge", {kTable.midX(), kTable.maxY() - 10}, {40, 200, 120, 255}, 2},
    {"table, first cell clipped above the view", {kTable.midX(), kTable.maxY() + 10}, kBg, 2},
    {"table, second cell", {kTable.midX(), kTable.maxY() - 60}, {240, 160, 40, 255}, 2},
    {"table, fourth cell inside the bottom edge", {kTable.midX(), kTable.minY() + 5}, {240, 160, 40, 255}, 2},
    {"table, fourth cell clipped below the view", {kTable.midX(), kTable.minY() - 5}, kBg, 2},
    {"tap target before any touch", {kTapTarget.midX(), kTapTarget.midY()}, {220, 40, 40, 255}, 2},
};

TEST_F(DemoSceneRender, EveryNodeTypeDrawsAtItsPlace) {
  HeadlessFrame& frame = show(640, 1136);
  frame.save("demo_scene_640x1136.png");
  for (const Probe& p : kProbes) {
    // These are expectations, not assertions, so one run reports every node that is wrong.
    Color4B got = frame.designPixel(p.at);
    EXPECT_TRUE(near(got, p.expected, p.tolerance))
        << p.what << ": got " << describe(got) << ", expected " << describe(p.expected);
  }
}

TEST_F(DemoSceneRender, HalfOpacityTintDimsTheGreenOverTheBackground) {
  Color4B got = show(640, 1136).designPixel(kTintedSprite);
  EXPECT_LT(got.r, 40) << describe(got);
  EXPECT_LT(got.b, 45) << describe(got);
  // Bounds stand in for an exact colour: above 60 the sprite is there, below 200 it is not drawn
  // at full strength.
  EXPECT_GT(got.g, 60) << describe(got);
  EXPECT_LT(got.g, 200) << "half opacity lets the background through: " << describe(got);
}

TEST_F(DemoSceneRender, GradientRunsFromRedToBlue) {
  HeadlessFrame& frame = show(640, 1136);
  // Sampling 4 units inside each end keeps clear of the edge pixels while the colour is still
  // almost pure.
  Color4B left = frame.designPixel({kGradient.minX() + 4, kGradient.midY()});
  Color4B right = frame.designPixel({kGradient.maxX() - 4, kGradient.midY()});
  Color4B middle = frame.designPixel({kGradient.midX(), kGradient.midY()});
  EXPECT_GT(left.r, 240);
  EXPECT_LT(left.b, 15);
  EXPECT_GT(right.b, 240);
  EXPECT_LT(right.r, 15);
  // Halfway, red and blue should each be about half of 255; the margin of 8 leaves room for
  // rounding and interpolation.
  EXPECT_NEAR(middle.r, 128, 8);
  EXPECT_NEAR(middle.b, 128, 8);
}

TEST_F(DemoSceneRender, LabelsPutGlyphsInTheirLines) {
  HeadlessFrame& frame = show(640, 1136);
  // All three channels must be high, so only near-white glyph pixels count and coloured nodes do
  // not.
  auto bright = [](Color4B c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  int bitmap = frame.countIn({20, kBitmapLabel.y - 20, 600, 40}, bright);
  int system = frame.countIn({20, kSystemLabel.y - 25, 600, 50}, bright);
  // 17 characters of 5x7 blocks, each block 3x3 pixels: hundreds of lit pixels, not a handful.
  EXPECT_GT(bitmap, 800);
  EXPECT_GT(system, 300);
  // Nothing lit between the two lines.
  EXPECT_EQ(frame.countIn({20, (kBitmapLabel.y + kSystemLabel.y) / 2 - 2, 600, 4}, bright), 0);
}

TEST_F(DemoSceneRender, ParticlesGlowAboveTheEmitterAfterASecond) {
  // Sixty steps of 1/60 s let the emitter run for a second; the usual two steps would leave few
  // particles to count.
  HeadlessFrame& frame = show(640, 1136, 60);
  // Red must lead blue by more than 60, which tells the glow from white or bluish pixels that are
  // also bright.
  auto warm = [](Color4B c) { return c.r > 150 && c.r > c.b + 60; };
  // The area is 120 wide, centred on the emitter, and starts at its height, so particles that fall
  // below it do not count.
  EXPECT_GT(frame.countIn({kParticles.x - 60, kParticles.y, 120, 150}, warm), 50);
}

TEST_F(DemoSceneRender, ATouchOnTheTargetTurnsItGreen) {
  show(640, 1136);
  Vec2 centre{kTapTarget.midX(), kTapTarget.midY()};
  // The capture has to exist before the touch, since it is the touch that should cause the log
  // line.
  LogCapture log;
  // The dispatcher takes view coordinates, so the design point is converted first.
  Director::instance().getTouchDispatcher().handleTouch(TouchPhase::Began, 0,
                                                        Director::instance().convertDesignToView(centre));
  Director::instance().mainLoop(1.0f / 60);
  // Pixel reads use the copy kept by the last draw, so without a new draw the target would still
  // look red.
  frame_->drawScene();
  EXPECT_TRUE(near(frame_->designPixel(centre), {40, 220, 60, 255}, 2))
      << describe(frame_->designPixel(centre));
  EXPECT_TRUE(log.contains("Demo: tap target turned green"));
}

struct Letterbox {
  int width, height;
  Vec2 barPixel;     // frame pixels, must be black
  Vec2 insidePixel;  // frame pixels, must be the demo's background
};

// Takes the scene set-up and show() from the first fixture and adds the frame size as a parameter.
class DemoLetterbox : public DemoSceneRender, public ::testing::WithParamInterface<Letterbox> {};

TEST_P(DemoLetterbox, BarsWhereTheAspectDiffersAndTheSceneScaledInside) {
  const Letterbox& c = GetParam();
  HeadlessFrame& frame = show(c.width, c.height);
  // Tolerance 0, because nothing is blended into the bars and they must be exactly black.
  EXPECT_TRUE(near(frame.pixel(int(c.barPixel.x), int(c.barPixel.y)), {0, 0, 0, 255}, 0))
      << describe(frame.pixel(int(c.barPixel.x), int(c.barPixel.y)));
  EXPECT_TRUE(near(frame.pixel(int(c.insidePixel.x), int(c.insidePixel.y)), kBg, 2))
      << describe(frame.pixel(int(c.insidePixel.x), int(c.insidePixel.y)));
  // The plain sprite keeps its colour wherever the viewport puts it.
  EXPECT_TRUE(near(frame.designPixel(kPlainSprite), {220, 30, 30, 255}, 2));
}

// The points follow from a 640 x 1136 design centred at the largest scale that fits. At 800 wide
// the side bars are (800 - 640) / 2 = 80, so x 40 is bar and x 100 is scene. At 1280 they are 320,
// so x 330 is just inside. At 320 x 700 the scale is 0.5 and the scene 568 high, which leaves bars
// of 66: y 5 is bar and y 80 is scene.
INSTANTIATE_TEST_SUITE_P(
    FrameSizes, DemoLetterbox,
    ::testing::Values(Letterbox{800, 1136, {40, 568}, {100, 568}},    // bars left and right
                      Letterbox{640, 1400, {320, 60}, {320, 150}},    // bars top and bottom
                      Letterbox{1280, 1136, {20, 500}, {330, 1100}},  // wide: side bars
                      Letterbox{320, 700, {160, 5}, {160, 80}}));     // half scale, bars

}  // namespace
