/*
 * Finds the smallest atlas page by trial: packOnSmallestPage lists candidate sizes in order of
 * area and calls packOnPage on each until stb_rect_pack places every rectangle. The define makes
 * the stb header emit its function bodies, so it must come before the include and be set in one
 * source file only.
 */
#define STB_RECT_PACK_IMPLEMENTATION
#include "RectPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>

namespace assetgen {

std::optional<std::vector<RectSpot>> packOnPage(const std::vector<RectSize>& sizes, int width, int height) {
  std::vector<stbrp_rect> rects(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].w > width || sizes[i].h > height) return std::nullopt;
    // The id links each packed rectangle back to its input position, which is how spots come out
    // in input order.
    rects[i].id = static_cast<int>(i);
    rects[i].w = sizes[i].w;
    rects[i].h = sizes[i].h;
  }
  // One node per pixel column lets stb pack at full horizontal resolution.
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), width);
  // stb returns zero unless everything was placed. An empty list skips the call and yields an
  // empty result, not a failure.
  if (!rects.empty() && !stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
    return std::nullopt;
  std::vector<RectSpot> spots(sizes.size());
  for (const auto& r : rects) spots[r.id] = {r.x, r.y};
  return spots;
}

namespace {
constexpr int kMinSide = 16;
constexpr int kHeightStep = 64;

// Small pages keep power-of-two heights; taller ones grow in steps, so a page that needs a few more rows
// than a power of two does not double.
std::vector<int> pageHeights(int maxSide) {
  std::vector<int> heights;
  // Stops short of 64, where the next loop begins, so no height is listed twice: a limit of 256
  // gives 16, 32, 64, 128, 192, 256.
  for (int h = kMinSide; h < kHeightStep && h <= maxSide; h *= 2) heights.push_back(h);
  for (int h = kHeightStep; h <= maxSide; h += kHeightStep) heights.push_back(h);
  return heights;
}
}  // namespace

std::optional<PagePacking> packOnSmallestPage(const std::vector<RectSize>& sizes, int maxSide) {
  // The summed area rules out hopeless pages before any packing: for 5000 pixels, 64 × 64 (4096)
  // is dropped and 64 × 128 (8192) stays.
  long area = 0;
  for (auto s : sizes) area += long(s.w) * s.h;
  std::vector<RectSize> pages;
  for (int w = kMinSide; w <= maxSide; w *= 2)
    for (int h : pageHeights(maxSide))
      if (long(w) * h >= area) pages.push_back({w, h});
  std::sort(pages.begin(), pages.end(), [](RectSize a, RectSize b) {
    long aa = long(a.w) * a.h, ba = long(b.w) * b.h;
    // At equal area the squarer page goes first: 128 × 128 before 256 × 64.
    if (aa != ba) return aa < ba;
    return std::abs(a.w - a.h) < std::abs(b.w - b.h);
  });
  // With the pages sorted, the first success is the answer and larger ones are not tried.
  for (auto page : pages)
    if (auto spots = packOnPage(sizes, page.w, page.h)) return PagePacking{page.w, page.h, *spots};
  return std::nullopt;
}

}  // namespace assetgen
