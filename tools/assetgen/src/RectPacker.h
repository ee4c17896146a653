#pragma once
// Places rectangles on an atlas page with stb_rect_pack and picks the smallest page that holds them.
#include <optional>
#include <vector>

namespace assetgen {

struct RectSize {
  int w = 0, h = 0;
};
struct RectSpot {
  int x = 0, y = 0;
};
struct PagePacking {
  int width = 0, height = 0;
  std::vector<RectSpot> spots;  // one per input size, same order
};

// Every rectangle inside a width × height page without overlap, or nothing when they do not all fit.
std::optional<std::vector<RectSpot>> packOnPage(const std::vector<RectSize>& sizes, int width, int height);
// The smallest page (by area, then squareness) up to maxSide that holds all rectangles: the width a power
// of two, the height a power of two below 64 or a multiple of 64.
std::optional<PagePacking> packOnSmallestPage(const std::vector<RectSize>& sizes, int maxSide);

}  // namespace assetgen
