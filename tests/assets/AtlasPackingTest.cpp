/*
 * Checks how rectangles are packed onto pages and how frames are trimmed, rotated and drawn there.
 * The packer tests work on bare sizes, while the layout tests paint small cairo canvases, lay them
 * out and compare the placement with numbers worked out by hand. One of them also composes the
 * page and reads its pixels back, so the recorded rectangles are tested against what was really
 * drawn.
 */
#include <gtest/gtest.h>

#include "AtlasBuilder.h"
#include "Drawing.h"
#include "RectPacker.h"

namespace assetgen {
namespace {

// Rectangles are half-open, so touching edges do not overlap: one at x 0 with width 10 and one at
// x 10 fail on 10 < 10.
bool overlap(PixelRect a, PixelRect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(RectPacker, EveryRectInsideThePageWithoutOverlap) {
  // A fixed seed gives the same 300 sizes each run, so a failure can be repeated.
  Rng rng(7u);
  std::vector<RectSize> sizes;
  for (int i = 0; i < 300; ++i) sizes.push_back({int(rng.range(1, 90)), int(rng.range(1, 60))});
  auto packing = packOnSmallestPage(sizes, 2048);
  ASSERT_TRUE(packing);
  std::vector<PixelRect> rects;
  for (size_t i = 0; i < sizes.size(); ++i) {
    PixelRect r{packing->spots[i].x, packing->spots[i].y, sizes[i].w, sizes[i].h};
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.w, packing->width);
    EXPECT_LE(r.y + r.h, packing->height);
    for (const auto& other : rects) ASSERT_FALSE(overlap(r, other)) << "rect " << i;
    rects.push_back(r);
  }
}

TEST(RectPacker, TallPagesGrowBySixtyFourRowsNotToTheNextPowerOfTwo) {
  // Eleven rows of 100 need 1100 rows: 1152, where a power of two would take 2048.
  auto packing = packOnSmallestPage(std::vector<RectSize>(11, {1000, 100}), 2048);
  ASSERT_TRUE(packing);
  EXPECT_EQ(packing->width, 1024);
  EXPECT_EQ(packing->height, 1152);
  // The step of 64 rows does not hold for small pages: 20 rows give a page 32 high.
  auto small = packOnSmallestPage({{20, 20}}, 2048);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->height, 32);
}

TEST(RectPacker, RefusesWhatCannotFit) {
  EXPECT_FALSE(packOnPage({{65, 10}}, 64, 64));
  // Either rectangle fits alone, but two full-width ones need 80 rows of the 64.
  EXPECT_FALSE(packOnPage({{64, 40}, {64, 40}}, 64, 64));
  EXPECT_FALSE(packOnSmallestPage({{300, 10}}, 256));
}

Canvas dotAt(int w, int h, int x, int y, int dw, int dh) {
  Canvas c(w, h);
  cairo_rectangle(c.cr(), x, y, dw, dh);
  cairo_set_source_rgb(c.cr(), 1, 0, 0);
  cairo_fill(c.cr());
  return c;
}

TEST(AtlasLayout, TrimmedAndRotatedFramesKeepTheirPixels) {
  std::vector<AtlasFrame> frames;
  frames.push_back({"tall.png", "test", dotAt(40, 80, 10, 5, 12, 60), true});
  frames.push_back({"wide.png", "test", dotAt(80, 50, 0, 0, 80, 50), true});
  AtlasOptions options{"t", "test", true, true, 256, 2};
  AtlasLayout layout = layoutAtlas(frames, options);
  const PlacedFrame& tall = layout.frames[0];
  EXPECT_TRUE(tall.rotated);
  // The frame keeps its upright size of 12 x 60 even when rotated; only its footprint on the page
  // is swapped.
  EXPECT_EQ(tall.frame.w, 12);
  EXPECT_EQ(tall.frame.h, 60);
  EXPECT_EQ(tall.source.x, 10);
  EXPECT_EQ(tall.source.y, 5);
  // Centre of trim (16, 35) minus centre of source (20, 40), y up.
  EXPECT_EQ(tall.offsetX, -4);
  EXPECT_EQ(tall.offsetY, 5);
  EXPECT_FALSE(layout.frames[1].rotated);

  Canvas page = composeAtlas(frames, layout);
  // Cairo asks for a flush before a surface's memory is read directly.
  cairo_surface_flush(page.surface());
  auto pixel = [&](int x, int y) {
    auto data = cairo_image_surface_get_data(page.surface());
    return *reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(page.surface()) + 4 * x);
  };
  // The rotated frame fills h x w = 60 x 12 pixels in the page, and nothing next to it.
  EXPECT_EQ(pixel(tall.frame.x, tall.frame.y) >> 24, 255u);
  EXPECT_EQ(pixel(tall.frame.x + 59, tall.frame.y + 11) >> 24, 255u);
  EXPECT_EQ(pixel(tall.frame.x + 60, tall.frame.y) >> 24, 0u);
  EXPECT_EQ(pixel(tall.frame.x, tall.frame.y + 12) >> 24, 0u);
}

TEST(AtlasLayout, OddMarginsAreWidenedSoOffsetsStayWhole) {
  std::vector<AtlasFrame> frames;
  // The painted width of 5 leaves a margin of 20 - 5 = 15, and half of that would put the offset
  // at 5.5 - 10 = -4.5. The height leaves 14, which is already even.
  frames.push_back({"odd.png", "test", dotAt(20, 20, 3, 4, 5, 6), false});
  AtlasLayout layout = layoutAtlas(frames, {"t", "test", true, false, 64, 2});
  const PlacedFrame& f = layout.frames[0];
  EXPECT_EQ((f.sourceW - f.source.w) % 2, 0);
  EXPECT_EQ((f.sourceH - f.source.h) % 2, 0);
  // Widening may only add empty columns: the painted ones run from 3 to 3 + 5 = 8 and must all
  // stay inside.
  EXPECT_LE(f.source.x, 3);
  EXPECT_GE(f.source.x + f.source.w, 8);
}

}  // namespace
}  // namespace assetgen
