#pragma once
// What a draw can change in the frame, in pixels: the rectangle it may touch, the rectangle it surely paints
// over with opaque colour, and whether it changes anything at all. Both renderers use these to leave out
// draws that cannot change a pixel. Written once for any backend's pixel-space vertex (fields `position`
// with x and y, `color` with r, g, b and a) and rectangle (int x, y, w, h).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace eng::culling {
namespace detail {

// Corners may be nudged off the pixel grid by a fraction (see the SDL renderer): still upright.
constexpr float kUprightTolerance = 0.1f;

inline bool nearEither(float v, float a, float b, float tolerance) {
  return std::fabs(v - a) <= tolerance || std::fabs(v - b) <= tolerance;
}

// Two triangles cover their rectangle only when the edge they share runs corner to corner.
template <class V>
bool splitAlongADiagonal(const V* quad, const int* indices) {
  int uses[4] = {0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    if (indices[i] < 0 || indices[i] > 3) return false;
    ++uses[indices[i]];
  }
  for (int t = 0; t < 6; t += 3) {
    if (indices[t] == indices[t + 1] || indices[t] == indices[t + 2] || indices[t + 1] == indices[t + 2])
      return false;
  }
  int shared[2], n = 0;
  for (int v = 0; v < 4; ++v) {
    if (uses[v] == 0) return false;
    if (uses[v] == 2 && n < 2) shared[n++] = v;
  }
  if (n != 2) return false;
  const auto &a = quad[shared[0]].position, &b = quad[shared[1]].position;
  return std::fabs(a.x - b.x) > kUprightTolerance && std::fabs(a.y - b.y) > kUprightTolerance;
}

struct Extent {
  float minX, maxX, minY, maxY;
};

// The extent of a quad of two triangles split corner to corner whose corners all lie on its sides (within
// `tolerance`): an upright rectangle. None for any other shape.
template <class V>
std::optional<Extent> uprightQuad(const V* quad, int vertexCount, const int* indices, int indexCount,
                                  float tolerance) {
  if (vertexCount != 4 || indexCount != 6 || !splitAlongADiagonal(quad, indices)) return std::nullopt;
  Extent e{quad[0].position.x, quad[0].position.x, quad[0].position.y, quad[0].position.y};
  for (int i = 1; i < 4; ++i) {
    e.minX = std::min(e.minX, quad[i].position.x);
    e.maxX = std::max(e.maxX, quad[i].position.x);
    e.minY = std::min(e.minY, quad[i].position.y);
    e.maxY = std::max(e.maxY, quad[i].position.y);
  }
  for (int i = 0; i < 4; ++i) {
    if (!nearEither(quad[i].position.x, e.minX, e.maxX, tolerance) ||
        !nearEither(quad[i].position.y, e.minY, e.maxY, tolerance))
      return std::nullopt;
  }
  return e;
}

}  // namespace detail

// The overlap of two rectangles; all zero when they do not overlap or either is empty.
template <class R>
R intersect(const R& a, const R& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return R{0, 0, 0, 0};
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return R{0, 0, 0, 0};
  return R{x0, y0, x1 - x0, y1 - y0};
}

// Pixels the indexed triangles may touch, widened by a pixel for rounding and filtering (the caller keeps
// what lies on its surface).
template <class R, class V>
R touchedPixels(const V* vertices, const int* indices, int indexCount) {
  float minX = vertices[indices[0]].position.x, maxX = minX;
  float minY = vertices[indices[0]].position.y, maxY = minY;
  for (int i = 1; i < indexCount; ++i) {
    const auto& p = vertices[indices[i]].position;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
  int x1 = int(std::ceil(maxX)) + 1, y1 = int(std::ceil(maxY)) + 1;
  return R{x0, y0, x1 - x0, y1 - y0};
}

// True when `inner` lies wholly inside `outer` (an empty `inner` always does).
template <class R>
bool containsRect(const R& outer, const R& inner) {
  if (inner.w <= 0 || inner.h <= 0) return true;
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Every vertex is opaque.
template <class V>
bool allOpaque(const V* vertices, int vertexCount) {
  for (int i = 0; i < vertexCount; ++i) {
    if (vertices[i].color.a != 255) return false;
  }
  return true;
}

// The pixels an upright quad (two triangles split along a diagonal) paints whole on `surface`, shrunk by
// a pixel on every side that lies inside it; none for other shapes or for a quad whose vertices are not
// all opaque.
template <class V, class R>
std::optional<R> paintedOver(const V* quad, int vertexCount, const int* indices, int indexCount,
                             const R& surface) {
  using detail::kUprightTolerance;
  if (!allOpaque(quad, vertexCount)) return std::nullopt;
  const std::optional<detail::Extent> e =
      detail::uprightQuad(quad, vertexCount, indices, indexCount, kUprightTolerance);
  if (!e) return std::nullopt;
  int x0 = int(std::ceil(e->minX + kUprightTolerance)) + 1,
      y0 = int(std::ceil(e->minY + kUprightTolerance)) + 1;
  int x1 = int(std::floor(e->maxX - kUprightTolerance)) - 1,
      y1 = int(std::floor(e->maxY - kUprightTolerance)) - 1;
  // A side on or past the surface's edge leaves no pixel unpainted on that side.
  if (e->minX <= float(surface.x) + kUprightTolerance) x0 = std::min(x0, surface.x);
  if (e->minY <= float(surface.y) + kUprightTolerance) y0 = std::min(y0, surface.y);
  if (e->maxX >= float(surface.x + surface.w) - kUprightTolerance) x1 = std::max(x1, surface.x + surface.w);
  if (e->maxY >= float(surface.y + surface.h) - kUprightTolerance) y1 = std::max(y1, surface.y + surface.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return R{x0, y0, x1 - x0, y1 - y0};
}

// The pixels of an upright quad (two triangles split along a diagonal) whose corners all lie on pixel
// corners: exactly the pixels its triangles cover. None for any other shape.
template <class R, class V>
std::optional<R> wholePixelRect(const V* quad, int vertexCount, const int* indices, int indexCount) {
  for (int i = 0; i < vertexCount; ++i) {
    const auto& p = quad[i].position;
    if (p.x != std::round(p.x) || p.y != std::round(p.y)) return std::nullopt;
  }
  const std::optional<detail::Extent> e = detail::uprightQuad(quad, vertexCount, indices, indexCount, 0);
  if (!e || e->maxX <= e->minX || e->maxY <= e->minY) return std::nullopt;
  return R{int(e->minX), int(e->minY), int(e->maxX - e->minX), int(e->maxY - e->minY)};
}

// Under blending that weighs the source by its alpha (`weighsSourceByAlpha`: "over" and additive), a draw
// whose vertices are all transparent keeps every pixel as it was.
template <class V>
bool leavesPixelsAlone(const V* vertices, int vertexCount, bool weighsSourceByAlpha) {
  if (!weighsSourceByAlpha) return false;
  for (int i = 0; i < vertexCount; ++i) {
    if (vertices[i].color.a != 0) return false;
  }
  return true;
}

// Four vertices of one opaque colour: a plain rectangle that can be filled without blending.
template <class V>
bool isOneOpaqueColour(const V* vertices, int vertexCount) {
  if (vertexCount != 4) return false;
  const auto& c = vertices[0].color;
  for (int i = 0; i < 4; ++i) {
    const auto& v = vertices[i].color;
    if (v.a != 255 || v.r != c.r || v.g != c.g || v.b != c.b) return false;
  }
  return true;
}

// A pending draw's opaque rectangle hides the draws before it that lie wholly inside.
template <class R>
struct Cover {
  R pixels;
  size_t draw;
};

// Marks `hidden` every pending draw (fields `firstIndex`, `indexCount` into `indices`, and `hidden`) whose
// touched pixels, kept to `bounds` and to `clip` when there is one, lie wholly inside a later cover.
// Returns how many it marked.
template <class Draw, class V, class R>
int markHidden(std::vector<Draw>& pending, const std::vector<Cover<R>>& covers, const V* vertices,
               const int* indices, const R& bounds, const R* clip) {
  if (covers.empty()) return 0;
  int marked = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    Draw& draw = pending[i];
    R touched = touchedPixels<R>(vertices, &indices[size_t(draw.firstIndex)], draw.indexCount);
    // Only pixels on the surface and inside the clip can change.
    touched = intersect(touched, bounds);
    if (clip) touched = intersect(touched, *clip);
    for (auto cover = covers.rbegin(); cover != covers.rend() && cover->draw > i; ++cover) {
      if (containsRect(cover->pixels, touched)) {
        draw.hidden = true;
        ++marked;
        break;
      }
    }
  }
  return marked;
}

}  // namespace eng::culling
