// Each frame starts black, with the clear left out only where the frame's first draws paint over the whole
// frame anyway: nothing of the last frame shows through, in the bars of a letterboxed frame either.
#include <gtest/gtest.h>

#include "HeadlessFrame.h"

namespace {

using namespace eng;

constexpr int kW = 40, kH = 30;
const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};

// An opaque plain rectangle in design units (y up).
void paint(sdl::SdlRenderer& renderer, Rect r, Color4B c) {
  const Vertex v[4] = {{{r.minX(), r.minY()}, c, {0, 0}},
                       {{r.maxX(), r.minY()}, c, {0, 0}},
                       {{r.minX(), r.maxY()}, c, {0, 0}},
                       {{r.maxX(), r.maxY()}, c, {0, 0}}};
  renderer.drawTriangles(nullptr, v, 4, kQuad, 6, BlendFunc::alphaBlend());
}

bool black(Color4B c) {
  return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 255;
}

TEST(FrameClear, NothingOfTheLastFrameShowsThrough) {
  qvtest::HeadlessFrame frame(kW, kH);
  sdl::SdlRenderer& renderer = frame.renderer();
  const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
  auto draw = [&](Rect viewport, Size design, auto&& scene) {
    renderer.beginFrame({kW, kH}, viewport, design);
    scene();
    renderer.endFrame();
    frame.capture();
  };
  const Rect whole(0, 0, kW, kH);
  const Size size{kW, kH};
  draw(whole, size, [&] { paint(renderer, whole, red); });
  EXPECT_EQ(frame.pixel(5, 5).r, 255);

  // All but the last column painted over: that column is black, not last frame's red.
  draw(whole, size, [&] { paint(renderer, Rect(0, 0, kW - 1, kH), green); });
  EXPECT_TRUE(black(frame.pixel(kW - 1, 5)));
  EXPECT_EQ(frame.pixel(0, 5).g, 255);

  draw(whole, size, [&] { paint(renderer, whole, red); });
  // The whole frame painted over: nothing to clear, every pixel the new one.
  draw(whole, size, [&] { paint(renderer, whole, green); });
  EXPECT_EQ(frame.pixel(kW - 1, kH - 1).g, 255);
  EXPECT_EQ(frame.pixel(kW - 1, kH - 1).r, 0);

  // Letterboxed: the design area painted over whole, the bars above and below black.
  draw(whole, size, [&] { paint(renderer, whole, red); });
  draw(Rect(0, 5, kW, kH - 10), {kW, kH - 10}, [&] { paint(renderer, Rect(0, 0, kW, kH - 10), green); });
  EXPECT_TRUE(black(frame.pixel(5, 0)));
  EXPECT_TRUE(black(frame.pixel(5, kH - 1)));
  EXPECT_EQ(frame.pixel(5, kH / 2).g, 255);

  // Nothing drawn at all: black.
  draw(whole, size, [&] { paint(renderer, whole, red); });
  draw(whole, size, [] {});
  EXPECT_TRUE(black(frame.pixel(kW / 2, kH / 2)));
}

}  // namespace
