#include "sdl/VisibleCrop.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {

constexpr float kSame = 1e-4f;
// Cropped only when the draw is this many times the size of its visible part.
constexpr float kWorthCropping = 1.5f;

// One axis of the quad: its extent on the frame and the picture coordinate at each end.
struct Axis {
  float low, high;      // frame pixels
  float atLow, atHigh;  // picture coordinate, 0..1
  int texels;
  float at(float p) const { return atLow + (p - low) / (high - low) * (atHigh - atLow); }
  float pixelOf(float texel) const {
    return low + (texel / float(texels) - atLow) / (atHigh - atLow) * (high - low);
  }
};

// The picture coordinate of whole texel `texel`, a hair inside it: SDL turns coordinates back into whole
// texels by truncation.
float onTexel(float texel, int texels) {
  return (texel + 1e-3f) / float(texels);
}

// Crops [low, high] to [from, to] on whole texels, rounded outward; false when nothing is cut off.
bool cropAxis(Axis& axis, float from, float to) {
  if (axis.low >= from && axis.high <= to) return false;
  const bool rising = axis.atHigh > axis.atLow;
  float low = axis.low, high = axis.high, atLow = axis.atLow, atHigh = axis.atHigh;
  if (axis.low < from) {
    const float texel = axis.at(from) * float(axis.texels);
    const float whole = rising ? std::floor(texel) : std::ceil(texel);
    low = std::max(axis.low, std::min(from, axis.pixelOf(whole)));
    atLow = low > axis.low ? onTexel(whole, axis.texels) : axis.atLow;
  }
  if (axis.high > to) {
    const float texel = axis.at(to) * float(axis.texels);
    const float whole = rising ? std::ceil(texel) : std::floor(texel);
    high = std::min(axis.high, std::max(to, axis.pixelOf(whole)));
    atHigh = high < axis.high ? onTexel(whole, axis.texels) : axis.atHigh;
  }
  if (high <= low) return false;
  axis = {low, high, atLow, atHigh, axis.texels};
  return true;
}

// Two triangles on a rectangle's corners cover it only when the corner each one leaves out is a different
// one, diagonally across from the other's.
bool coversTheRectangle(const SDL_Vertex* quad, const int* indices) {
  int leftOut[2];
  for (int t = 0; t < 2; ++t) {
    const int* tri = indices + 3 * t;
    for (int i = 0; i < 3; ++i) {
      if (tri[i] < 0 || tri[i] > 3) return false;
    }
    if (tri[0] == tri[1] || tri[0] == tri[2] || tri[1] == tri[2]) return false;
    leftOut[t] = 6 - tri[0] - tri[1] - tri[2];
  }
  const SDL_FPoint &a = quad[leftOut[0]].position, &b = quad[leftOut[1]].position;
  return a.x != b.x && a.y != b.y;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

std::optional<UprightQuad> uprightQuad(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                       int indexCount) {
  if (vertexCount != 4 || indexCount != 6 || !coversTheRectangle(quad, indices)) return std::nullopt;
  float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    if (!sameColour(quad[i].color, quad[0].color)) return std::nullopt;
    minX = std::min(minX, quad[i].position.x), maxX = std::max(maxX, quad[i].position.x);
    minY = std::min(minY, quad[i].position.y), maxY = std::max(maxY, quad[i].position.y);
  }
  if (maxX <= minX || maxY <= minY) return std::nullopt;
  // Upright, u following x and v following y: each corner's coordinates are those of its side.
  UprightQuad q{minX, maxX, minY, maxY, 0, 0, 0, 0};
  bool seen[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = quad[i];
    const bool right = v.position.x == maxX, bottom = v.position.y == maxY;
    if ((!right && v.position.x != minX) || (!bottom && v.position.y != minY)) return std::nullopt;
    seen[int(right) + 2 * int(bottom)] = true;
    (right ? q.uAtMaxX : q.uAtMinX) = v.tex_coord.x;
    (bottom ? q.vAtMaxY : q.vAtMinY) = v.tex_coord.y;
  }
  if (!(seen[0] && seen[1] && seen[2] && seen[3])) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = quad[i];
    if (std::fabs(v.tex_coord.x - (v.position.x == maxX ? q.uAtMaxX : q.uAtMinX)) > kSame ||
        std::fabs(v.tex_coord.y - (v.position.y == maxY ? q.vAtMaxY : q.vAtMinY)) > kSame)
      return std::nullopt;
  }
  return q;
}

bool cropToVisible(SDL_Vertex* quad, int vertexCount, const int* indices, int indexCount,
                   const SDL_Rect& visible, int texelsWide, int texelsHigh) {
  if (texelsWide <= 0 || texelsHigh <= 0) return false;
  const std::optional<UprightQuad> q = uprightQuad(quad, vertexCount, indices, indexCount);
  if (!q) return false;
  const float minX = q->minX, maxX = q->maxX, minY = q->minY, maxY = q->maxY;
  Axis x{minX, maxX, q->uAtMinX, q->uAtMaxX, texelsWide}, y{minY, maxY, q->vAtMinY, q->vAtMaxY, texelsHigh};
  if (x.atHigh == x.atLow || y.atHigh == y.atLow) return false;
  // A draw that overhangs a little keeps SDL's own clipping, and so its exact pixels: cropping moves an
  // edge by up to a pixel, worth it only where most of the scaling is saved.
  const float shownW = std::min(maxX, float(visible.x + visible.w)) - std::max(minX, float(visible.x));
  const float shownH = std::min(maxY, float(visible.y + visible.h)) - std::max(minY, float(visible.y));
  if (shownW > 0 && shownH > 0 && shownW * shownH * kWorthCropping > (maxX - minX) * (maxY - minY))
    return false;
  const bool croppedX = cropAxis(x, float(visible.x), float(visible.x + visible.w));
  const bool croppedY = cropAxis(y, float(visible.y), float(visible.y + visible.h));
  if (!croppedX && !croppedY) return false;
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex& v = quad[i];
    const bool right = v.position.x == maxX, bottom = v.position.y == maxY;
    v.position = {right ? x.high : x.low, bottom ? y.high : y.low};
    v.tex_coord = {right ? x.atHigh : x.atLow, bottom ? y.atHigh : y.atLow};
  }
  return true;
}

}  // namespace eng::sdl
