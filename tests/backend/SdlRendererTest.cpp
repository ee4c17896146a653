// The SDL renderer on its own: mapping, clipping, render targets, texture uploads and blend modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "HeadlessFrame.h"
#include "engine/Engine.h"
#include "sdl/SdlBlend.h"

namespace {

using namespace eng;
using qvtest::describe;
using qvtest::HeadlessFrame;
using qvtest::near;

// With the design size equal to the frame, begin() makes one world unit one pixel, so the
// coordinates in most tests can be read as pixels counted from the bottom.
constexpr Size kFrame{200, 100};
constexpr Rect kViewport{0, 0, 200, 100};

// A quad over a world rectangle, in one colour.
struct Quad {
  // Bottom-left, bottom-right, top-left, top-right. The second texture coordinate is 0 at the top
  // edge, because a picture's rows start at its top while world y grows upwards.
  Vertex v[4];
  // Both triangles share the diagonal from corner 1 to corner 2 and turn the same way round.
  uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
  Quad(Rect r, Color4B c) {
    v[0] = {{r.minX(), r.minY()}, c, {0, 1}};
    v[1] = {{r.maxX(), r.minY()}, c, {1, 1}};
    v[2] = {{r.minX(), r.maxY()}, c, {0, 0}};
    v[3] = {{r.maxX(), r.maxY()}, c, {1, 0}};
  }
  void draw(Renderer& r, const Texture* t = nullptr, BlendFunc b = BlendFunc::alphaBlend()) const {
    r.drawTriangles(t, v, 4, idx, 6, b);
  }
};

// The pixels are four bytes each, so the default 4 by 4 picture has 64. A test that counts on the
// texture outliving a drain of the autorelease pool has to retain it.
Texture* solid(Color4B c, int w = 4, int h = 4) {
  std::vector<uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {c.r, c.g, c.b, c.a});
  return Texture::createWithPixels(w, h, std::move(px));
}

// A white square picture in a file of its own.
std::string whitePictureFile(const char* name, int side) {
  const std::string file = ::testing::TempDir() + name;
  std::string error;
  // Every byte 255 makes the picture opaque as well as white. EXPECT is used because ASSERT cannot
  // stand in a function that returns a value.
  EXPECT_TRUE(writePng(file, side, side, std::vector<uint8_t>(size_t(side) * size_t(side) * 4, 255), error))
      << error;
  return file;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so textures freed by the drain go while the
  // renderer still exists.
  void TearDown() override { AutoreleasePool::instance().drain(); }
  void begin() { frame_.renderer().beginFrame(kFrame, kViewport, kFrame); }
  // The capture follows endFrame so that draws still waiting in the renderer are in the picture
  // that the checks read.
  void end() {
    frame_.renderer().endFrame();
    frame_.capture();
  }
  // World point (y up) to the pixel it lands on.
  Color4B at(float x, float y) { return frame_.pixel(int(x), int(kFrame.height - y)); }
  // The director starts afresh before the frame installs its renderer (a reset uninstalls it).
  struct FreshDirector {
    FreshDirector() { Director::instance().reset(); }
  } fresh_;
  // Must stay declared after fresh_: members are built in the order of declaration, and the other
  // way round the reset would uninstall this frame's renderer.
  HeadlessFrame frame_{int(kFrame.width), int(kFrame.height)};
};

TEST_F(SdlRendererTest, WorldUnitsMapIntoTheViewportWithYUp) {
  // A viewport at half scale in the frame's right half: design (0..200, 0..100) -> pixels (100..200, 25..75).
  frame_.renderer().beginFrame(kFrame, {100, 25, 100, 50}, kFrame);
  // 100 by 50 units at half scale cover 50 by 25 pixels: x 100 to 150 and, counted from the top, y
  // 50 to 75. The first point checked lies inside, the second above it and the third left of the
  // viewport.
  Quad({0, 0, 100, 50}, {255, 0, 0, 255}).draw(frame_.renderer());  // the bottom-left design quarter
  end();
  EXPECT_TRUE(near(frame_.pixel(120, 70), {255, 0, 0, 255}, 0)) << describe(frame_.pixel(120, 70));
  EXPECT_TRUE(near(frame_.pixel(120, 30), {0, 0, 0, 255}, 0)) << "top of the design area stays black";
  EXPECT_TRUE(near(frame_.pixel(50, 70), {0, 0, 0, 255}, 0)) << "outside the viewport stays black";
}

// A design area wider than the frame's shape: bars above and below stay black whatever is drawn, with or
// without a clip reaching into them.
TEST_F(SdlRendererTest, NothingIsDrawnIntoTheBars) {
  // Design 400x100 at half scale: pixels (0..200, 25..75).
  frame_.renderer().beginFrame(kFrame, {0, 25, 200, 50}, {400, 100});
  Renderer& r = frame_.renderer();
  // Reaches beyond the 400 by 100 design area on all four sides, so without a limit to the
  // viewport it would paint both bars.
  Quad({-100, -200, 600, 500}, {255, 255, 255, 255}).draw(r);
  // 200 units wide is 100 pixels, the left half of the frame. In height it runs from -100 to 200
  // and so spans both bars; the clip has to be cut to the viewport, not replace it.
  r.pushClip({0, -100, 200, 300});
  Quad({0, -100, 200, 300}, {0, 255, 0, 255}).draw(r);
  r.popClip();
  end();
  const auto lit = [](Color4B c) { return c.r > 0 || c.g > 0 || c.b > 0; };
  // The conditional below picks which counter to add to, and lit adds 0 or 1 to it.
  int inBars = 0, inside = 0;
  for (int y = 0; y < int(kFrame.height); ++y) {
    for (int x = 0; x < int(kFrame.width); ++x)
      (y < 25 || y >= 75 ? inBars : inside) += lit(frame_.pixel(x, y));
  }
  EXPECT_EQ(inBars, 0);
  // All 10000 pixels of the design area must be lit, so limiting the drawing too tightly fails as
  // well.
  EXPECT_EQ(inside, 200 * 50);
  EXPECT_TRUE(near(frame_.pixel(50, 25), {0, 255, 0, 255}, 0)) << "the clip reaches the design area's edge";
  EXPECT_TRUE(near(frame_.pixel(150, 74), {255, 255, 255, 255}, 0));
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndPopBack) {
  begin();
  Renderer& r = frame_.renderer();
  r.pushClip({0, 0, 100, 100});
  // The two clips leave x 50 to 100 and y 0 to 50 in common, which is all the white quad may
  // paint.
  r.pushClip({50, 0, 100, 50});
  Quad({0, 0, 200, 100}, {255, 255, 255, 255}).draw(r);
  r.popClip();
  Quad({0, 60, 200, 40}, {0, 255, 0, 255}).draw(r);  // only the outer clip holds now
  r.popClip();
  Quad({150, 0, 50, 10}, {0, 0, 255, 255}).draw(r);  // no clip at all
  end();
  EXPECT_TRUE(near(at(75, 25), {255, 255, 255, 255}, 0)) << "inside both clips";
  EXPECT_TRUE(near(at(25, 25), {0, 0, 0, 255}, 0)) << "outside the inner clip";
  EXPECT_TRUE(near(at(125, 25), {0, 0, 0, 255}, 0)) << "outside the outer clip";
  EXPECT_TRUE(near(at(50, 80), {0, 255, 0, 255}, 0)) << "outer clip after the inner pop";
  EXPECT_TRUE(near(at(150, 80), {0, 0, 0, 255}, 0)) << "still outside the outer clip";
  EXPECT_TRUE(near(at(175, 5), {0, 0, 255, 255}, 0)) << "after the last pop nothing clips";
}

TEST_F(SdlRendererTest, ClipsThatDoNotOverlapDrawNothing) {
  begin();
  Renderer& r = frame_.renderer();
  r.pushClip({0, 0, 50, 50});
  // The first clip ends at x 50 and this one starts at 100. The empty intersection has to shut
  // everything out and must not be taken for having no clip.
  r.pushClip({100, 60, 50, 30});
  Quad({0, 0, 200, 100}, {255, 255, 255, 255}).draw(r);
  r.popClip();
  r.popClip();
  end();
  EXPECT_EQ(frame_.countIn({0, 0, 200, 100}, [](Color4B c) { return c.r > 0; }), 0);
}

TEST_F(SdlRendererTest, RenderTargetKeepsItsPixelsAndDrawsLikeATexture) {
  Texture* target = Texture::createRenderTarget(20, 20);
  Renderer& r = frame_.renderer();
  begin();
  // The clear colour is given in parts of one, so this fills the target with opaque blue before
  // the first draw.
  r.beginTarget(target, {0, 0, 1, 1}, true);
  Quad({0, 0, 10, 10}, {255, 255, 0, 255}).draw(r);  // bottom-left quarter of the target
  r.endTarget();
  // The 20 by 20 target is drawn twice as large, so its yellow quarter covers x 100 to 120 and y 0
  // to 20. Finding yellow at (105, 5) and the blue ground at (135, 35) shows the target is not
  // drawn upside down.
  Quad({100, 0, 40, 40}, {255, 255, 255, 255}).draw(r, target);
  end();
  EXPECT_TRUE(near(at(105, 5), {255, 255, 0, 255}, 0)) << describe(at(105, 5));
  EXPECT_TRUE(near(at(135, 35), {0, 0, 255, 255}, 0)) << describe(at(135, 35));
  EXPECT_TRUE(near(at(50, 50), {0, 0, 0, 255}, 0)) << "drawing into the target left the frame alone";
}

TEST_F(SdlRendererTest, ChangedPixelsAreUploadedAgain) {
  Texture* t = solid({255, 0, 0, 255});
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), t);
  end();
  EXPECT_TRUE(near(at(25, 25), {255, 0, 0, 255}, 0));
  // SDL already holds the red pixels from the first frame; a change made through this reference
  // has to make the next draw upload them again.
  auto& px = t->mutablePixels();
  for (size_t i = 0; i < px.size(); i += 4) px[i] = 0, px[i + 1] = 255;
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), t);
  end();
  EXPECT_TRUE(near(at(25, 25), {0, 255, 0, 255}, 0)) << describe(at(25, 25));
}

TEST_F(SdlRendererTest, LostTexturesAreMadeAgainOnTheirNextUse) {
  Texture* t = solid({0, 0, 255, 255});
  // Keeps the texture alive on the test's own account until the release below, so its end can be
  // timed.
  t->retain();
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), t);
  end();
  // The SDL textures go while the engine's texture stays, so the next draw has to build a new one
  // from the pixels still held.
  frame_.renderer().dropAllTextures();
  EXPECT_EQ(frame_.renderer().textureCount(), 0);
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), t);
  end();
  EXPECT_TRUE(near(at(25, 25), {0, 0, 255, 255}, 0)) << describe(at(25, 25));
  EXPECT_EQ(frame_.renderer().textureCount(), 1);
  t->release();
  // The release alone may leave the pool's reference; the count is checked once the drain has
  // given that up too.
  AutoreleasePool::instance().drain();
  EXPECT_EQ(frame_.renderer().textureCount(), 0) << "a texture going away frees its SDL texture";
}

TEST_F(SdlRendererTest, APictureTurnedByItsTextureCoordinatesStaysTurned) {
  // Top half green, bottom half orange; mapped so the picture's top runs down the quad's left side.
  std::vector<uint8_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      px.insert(px.end(), {uint8_t(y < 4 ? 0 : 255), uint8_t(y < 4 ? 255 : 128), 0, 255});
  Texture* t = Texture::createWithPixels(8, 8, std::move(px));
  const Vec2 pos[4] = {{0, 0}, {80, 0}, {0, 40}, {80, 40}};
  // The first coordinate runs up the quad and the second runs to the right, so copying rectangle
  // to rectangle cannot show this picture; the four corners have to be respected one by one.
  const Vec2 uv[4] = {{0, 0},   // bottom-left  <- top-left
                      {0, 1},   // bottom-right <- bottom-left
                      {1, 0},   // top-left     <- top-right
                      {1, 1}};  // top-right    <- bottom-right
  begin();
  RenderContext ctx(frame_.renderer());
  ctx.drawQuad(t, pos, uv, {255, 255, 255, 255}, BlendFunc::alphaBlend());
  end();
  // x 10 of 80 is an eighth of the way down the picture, in the green rows; x 70 is seven eighths,
  // in the orange ones.
  EXPECT_TRUE(near(at(10, 20), {0, 255, 0, 255}, 0)) << "left: " << describe(at(10, 20));
  EXPECT_TRUE(near(at(70, 20), {255, 128, 0, 255}, 0)) << "right: " << describe(at(70, 20));
}

TEST_F(SdlRendererTest, APictureFromAFileKeepsOneCopyAndReadsItAgainAfterALoss) {
  const std::string file = whitePictureFile("qv_one_copy.png", 2);
  RefPtr<Texture> page = TextureCache::instance().addImage(file);
  ASSERT_TRUE(page);
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), page.get());
  end();
  EXPECT_EQ(page->bytesHeld(), 0u) << "SDL holds the pixels once they are uploaded";
  // With no bytes held and the SDL texture gone, the file is the one place left to get the pixels
  // from.
  frame_.renderer().dropAllTextures();
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), page.get());
  end();
  EXPECT_TRUE(near(at(25, 25), {255, 255, 255, 255}, 0)) << describe(at(25, 25));
  // The test's reference goes first; while it is held, the cache would still see the texture as
  // used and keep it.
  page = nullptr;
  TextureCache::instance().removeUnusedTextures();
}

// A window fading in is drawn at opacity 0 first: its pictures are uploaded then, so the frame that shows
// them has no decoding left to do. The invisible draw still changes no pixel.
TEST_F(SdlRendererTest, AnInvisibleDrawMakesItsPictureReadyAndLeavesThePixelsAlone) {
  const std::string file = whitePictureFile("qv_fading_in.png", 2);
  RefPtr<Texture> page = TextureCache::instance().addImage(file);
  ASSERT_TRUE(page);
  // The upload has to happen on the path that leaves the draw out, so leaving out is switched on
  // explicitly.
  frame_.renderer().setSkipsHiddenDraws(true);
  begin();
  Quad({0, 0, 50, 50}, {255, 255, 255, 0}).draw(frame_.renderer(), page.get());
  end();
  EXPECT_EQ(frame_.renderer().skippedThisFrame(), 1);
  // Counted as skipped and yet uploaded: the skip must come after the texture is made ready, or
  // the first visible frame would pay for the decoding.
  EXPECT_NE(page->backendHandle, nullptr) << "uploaded while still invisible";
  EXPECT_EQ(page->bytesHeld(), 0u) << "SDL holds the pixels";
  EXPECT_EQ(frame_.countIn({0, 0, 50, 50}, [](Color4B c) { return c.r > 0; }), 0);
  page = nullptr;
  TextureCache::instance().removeUnusedTextures();
}

// Damage past the header shows at the first draw: one line, nothing drawn, not tried again every frame.
TEST_F(SdlRendererTest, APictureThatCannotBeDecodedIsSaidOnceAndNotDrawn) {
  const std::string file = whitePictureFile("qv_damaged.png", 4);
  // A PNG ends with a 12 byte closing chunk, so cutting 20 bytes also takes 8 from the chunk
  // before it. The header stays whole, which is why addImage still succeeds.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 20);
  RefPtr<Texture> page = TextureCache::instance().addImage(file);
  ASSERT_TRUE(page);
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    begin();
    Quad({0, 0, 50, 50}, {255, 255, 255, 255}).draw(frame_.renderer(), page.get());
    end();
  }
  // Trying again in each of the three frames would repeat the lines, so the failure has to be
  // remembered with the texture.
  EXPECT_EQ(log.lines().size(), 2u) << "the decode and the refused upload, once each";
  EXPECT_TRUE(log.contains("qv_damaged.png"));
  EXPECT_EQ(frame_.countIn({0, 0, 50, 50}, [](Color4B c) { return c.r > 0; }), 0);
  page = nullptr;
  TextureCache::instance().removeUnusedTextures();
}

TEST_F(SdlRendererTest, IndicesPastTheVerticesAreRefused) {
  Quad q({0, 0, 200, 100}, {255, 255, 255, 255});
  // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
  q.idx[5] = 4;
  LogCapture log;
  begin();
  q.draw(frame_.renderer());
  end();
  EXPECT_TRUE(log.contains("points past 4 vertices"));
  // The first triangle's indices are fine, but the draw is refused as a whole and not even that
  // half appears.
  EXPECT_EQ(frame_.countIn({0, 0, 200, 100}, [](Color4B c) { return c.r > 0; }), 0);
}

TEST_F(SdlRendererTest, ConsecutiveDrawsOfOneTextureAndBlendShareABatch) {
  Texture* t = solid({255, 255, 255, 255});
  begin();
  for (int i = 0; i < 10; ++i)
    Quad({float(i * 10), 0, 10, 10}, {255, 255, 255, 255}).draw(frame_.renderer(), t);
  Quad({0, 20, 10, 10}, {255, 255, 255, 255}).draw(frame_.renderer(), t, BlendFunc::additive());
  Quad({0, 40, 10, 10}, {255, 255, 255, 255}).draw(frame_.renderer());
  end();
  // The ten textured quads make one batch, the change of blend starts a second, and the last quad,
  // with no texture and the normal blend, a third.
  EXPECT_EQ(frame_.renderer().batchesThisFrame(), 3);
}

TEST_F(SdlRendererTest, AdditiveBlendingAddsOntoTheFrame) {
  begin();
  Quad({0, 0, 100, 100}, {0, 0, 200, 255}).draw(frame_.renderer());
  Quad({0, 0, 100, 100}, {200, 100, 100, 255}).draw(frame_.renderer(), nullptr, BlendFunc::additive());
  end();
  // Blue would be 200 + 100 = 300 and stops at 255; red and green are added onto 0.
  EXPECT_TRUE(near(at(50, 50), {200, 100, 255, 255}, 1)) << describe(at(50, 50));
}

// What a frame leaves out: draws that change nothing go, anything that may show stays.
struct LeftOutCase {
  const char* what;
  std::function<void(Renderer&, Texture* translucent)> draw;
  int skipped;
  // Left empty where the result is up to SDL, and then the test checks just the count of skipped
  // draws.
  std::optional<Color4B> at50;  // the pixel at (50, 50) afterwards, where it is ours to say
};

class DrawsLeftOut : public SdlRendererTest, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(DrawsLeftOut, OnlyDrawsThatCannotChangeAPixel) {
  // Its alpha of 128 means a quad drawn with it hides nothing beneath it, even under an opaque
  // tint.
  Texture* translucent = solid({255, 255, 255, 128});
  begin();
  GetParam().draw(frame_.renderer(), translucent);
  end();
  EXPECT_EQ(frame_.renderer().skippedThisFrame(), GetParam().skipped) << GetParam().what;
  if (GetParam().at50) {
    EXPECT_TRUE(near(at(50, 50), *GetParam().at50)) << GetParam().what << ": " << describe(at(50, 50));
  }
}

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawsLeftOut,
    ::testing::Values(
        LeftOutCase{"transparent over",
                    [](Renderer& r, Texture*) {
                      Quad({0, 0, 100, 100}, kRed).draw(r);
                      // With alpha 0 the source adds nothing and the red below keeps its full
                      // weight, so dropping the draw gives the same pixels.
                      Quad({0, 0, 100, 100}, {0, 0, 255, 0}).draw(r);
                    },
                    1, kRed},
        LeftOutCase{"transparent additive",
                    [](Renderer& r, Texture*) {
                      Quad({0, 0, 100, 100}, kRed).draw(r);
                      Quad({0, 0, 100, 100}, {0, 0, 255, 0}).draw(r, nullptr, BlendFunc::additive());
                    },
                    1, kRed},
        // A copy does not weigh by alpha, so the draw must reach SDL (which then decides what it writes).
        LeftOutCase{"transparent copy",
                    [](Renderer& r, Texture*) {
                      Quad({0, 0, 100, 100}, kRed).draw(r);
                      Quad({0, 0, 100, 100}, {0, 0, 255, 0}).draw(r, nullptr, {BF_ONE, BF_ZERO});
                    },
                    0, std::nullopt},
        LeftOutCase{"under an opaque rectangle",
                    [](Renderer& r, Texture* t) {
                      Quad({40, 40, 20, 20}, kRed).draw(r, t);
                      // Covers the whole frame, so the smaller quad before it can never show. That
                      // is known only once this later draw arrives, so a draw must be held back
                      // before it goes to SDL.
                      Quad({0, 0, 200, 100}, kBlue).draw(r);
                    },
                    1, kBlue},
        // Pixels past the frame's edge do not exist: a picture reaching the edge covers up to it.
        LeftOutCase{"under an opaque picture to the frame's edges",
                    [](Renderer& r, Texture*) {
                      Quad({0, 0, 200, 100}, kRed).draw(r);
                      // The tint is opaque, but the quad hides what lies below only because the
                      // picture's own pixels all have alpha 255 too.
                      Quad({0, 0, 200, 100}, {255, 255, 255, 255}).draw(r, solid(kBlue));
                    },
                    1, kBlue},
        LeftOutCase{"under a translucent texture",
                    [](Renderer& r, Texture* t) {
                      Quad({0, 0, 200, 100}, kRed).draw(r);
                      // White at 128 of 255 over red leaves red at 255 and lifts green and blue to
                      // 128, so the red quad still shows through and must be kept.
                      Quad({0, 0, 200, 100}, {255, 255, 255, 255}).draw(r, t);
                    },
                    0, Color4B{255, 128, 128, 255}},
        LeftOutCase{"sticking out of the opaque rectangle",
                    [](Renderer& r, Texture*) {
                      Quad({0, 0, 200, 100}, kRed).draw(r);
                      // Blue ends at x 120 while red goes on to 200. A partly covered draw must
                      // stay whole, although the point checked at x 50 is blue either way.
                      Quad({0, 0, 120, 100}, kBlue).draw(r);
                    },
                    0, kBlue}));

// Opaque plain rectangles are filled outright where their corners sit on whole pixels; the pixels must be
// those of their triangles, wherever the rectangle lies.
TEST_F(SdlRendererTest, FilledRectanglesPaintThePixelsOfTheirTriangles) {
  Texture* target = Texture::createRenderTarget(30, 20);
  // Draws the same scene with the given setting and returns the whole frame. Every setting that
  // matters is set anew inside, so the two runs differ in nothing else.
  auto drawFrame = [&](bool skips) {
    Renderer& r = frame_.renderer();
    frame_.renderer().setSkipsHiddenDraws(skips);
    begin();
    Quad({10, 10, 40, 30}, kRed).draw(r);                 // on whole pixels
    // Its edges fall inside pixels, at x 60.5 and 90.5, so which border pixels are painted depends
    // on SDL's triangle rule, and a plain fill could round differently.
    Quad({60.5f, 10.25f, 30, 20.5f}, kBlue).draw(r);      // between pixels
    Quad({-20, 80, 60, 40}, {0, 255, 0, 255}).draw(r);    // partly off the frame
    Quad({150, 50, 60, 10}, {255, 255, 0, 255}).draw(r);  // off the right edge
    r.pushClip({100, 10, 25, 25});
    // The clip cuts this 50 by 50 quad down to 25 by 25; a fill has to obey it just as the
    // triangles do.
    Quad({90, 0, 50, 50}, {0, 255, 255, 255}).draw(r);  // clipped
    r.popClip();
    r.beginTarget(target, {0, 0, 0, 1}, true);
    Quad({5, 5, 10, 10}, {255, 0, 255, 255}).draw(r);  // into a render target
    r.endTarget();
    // The target is drawn at its own size from (120, 60), so the point (130, 70) checked below is
    // (10, 10) in the target, inside the magenta square.
    Quad({120, 60, 30, 20}, {255, 255, 255, 255}).draw(r, target);
    end();
    int w = 0, h = 0;
    return frame_.display().readPixels(w, h);
  };
  const std::vector<uint8_t> triangles = drawFrame(false);
  const std::vector<uint8_t> filled = drawFrame(true);
  EXPECT_EQ(triangles, filled);
  // Two empty frames would also be equal, so these points prove that the second run painted
  // something.
  EXPECT_TRUE(near(at(30, 30), kRed, 0)) << describe(at(30, 30));
  EXPECT_TRUE(near(at(130, 70), {255, 0, 255, 255}, 0)) << describe(at(130, 70));
}

struct BlendCase {
  BlendFunc blend;
  // Whether modes composed from single factors may be used; when they may not, the nearest
  // standard mode is expected.
  bool custom;
  SDL_BlendMode expected;
};

class BlendModeMapping : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendModeMapping, StandardModesDirectlyOthersCustomOrNearest) {
  EXPECT_EQ(sdl::blendModeFor(GetParam().blend, GetParam().custom), GetParam().expected);
}

// SDL packs the factors and operations into the returned value, so equal arguments give equal
// modes and the mapping can be compared with ==. Colour is source times destination plus
// destination; alpha is weighed as in normal blending.
const SDL_BlendMode kCustomDstColourOne = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// The pair of destination colour and one appears twice, since no standard mode matches it:
// composed where that is allowed, ADD where it is not. The factor 0x1234 ends in BLEND even with
// custom modes allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendModeMapping,
    ::testing::Values(BlendCase{BlendFunc::alphaBlend(), true, SDL_BLENDMODE_BLEND},
                      BlendCase{{BF_ONE, BF_ZERO}, true, SDL_BLENDMODE_NONE},
                      BlendCase{{BF_SRC_ALPHA, BF_ONE}, false, SDL_BLENDMODE_ADD},
                      BlendCase{{BF_DST_COLOR, BF_ZERO}, false, SDL_BLENDMODE_MOD},
                      BlendCase{{BF_DST_COLOR, BF_ONE_MINUS_SRC_ALPHA}, true, SDL_BLENDMODE_MUL},
                      // Straight textures: a source factor of one weighs by coverage like the standard modes.
                      BlendCase{BlendFunc::additive(), true, SDL_BLENDMODE_ADD},
                      BlendCase{BlendFunc::additive(), false, SDL_BLENDMODE_ADD},
                      BlendCase{{BF_ONE, BF_ONE_MINUS_SRC_ALPHA}, true, SDL_BLENDMODE_BLEND},
                      BlendCase{{BF_DST_COLOR, BF_ONE}, true, kCustomDstColourOne},
                      BlendCase{{BF_DST_COLOR, BF_ONE}, false, SDL_BLENDMODE_ADD},
                      BlendCase{{BF_ONE, BF_ONE_MINUS_SRC_ALPHA}, false, SDL_BLENDMODE_BLEND},
                      BlendCase{{BF_ONE_MINUS_DST_COLOR, BF_ONE}, false, SDL_BLENDMODE_ADD},
                      BlendCase{{0x1234, BF_ONE}, true, SDL_BLENDMODE_BLEND}));

// The frames in this file are drawn in software, so composed modes are checked here as mapped
// values and not as pixels.
TEST(SoftwareRenderer, HasNoCustomBlendModes) {
  HeadlessFrame frame(8, 8);
  EXPECT_FALSE(frame.renderer().hasCustomBlendModes());
}

}  // namespace
