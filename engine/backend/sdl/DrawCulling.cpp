/*
 * Answers geometric and colour questions about a draw from its vertices and indices, without
 * touching the renderer. Areas a draw may change are rounded outwards and areas it paints over are
 * rounded inwards, so an error in rounding costs a saving and not a pixel. paintedOver and
 * wholePixelRect share uprightQuad for the shape test, the first with a tolerance and the second
 * with none. Textures are not seen here: opacity means vertex alpha alone, so a caller has to
 * account for see-through texels itself.
 */
#include "sdl/DrawCulling.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {

// Corners may be nudged off the pixel grid by a fraction (see the renderer): still upright.
constexpr float kUprightTolerance = 0.1f;

bool nearEither(float v, float a, float b, float tolerance) {
  return std::fabs(v - a) <= tolerance || std::fabs(v - b) <= tolerance;
}

// Two triangles cover their rectangle only when the edge they share runs corner to corner.
bool splitAlongADiagonal(const SDL_Vertex* quad, const int* indices) {
  // For indices 0 1 2 and 2 3 0 the counts are 2, 1, 2, 1, which makes corners 0 and 2 the shared
  // edge.
  int uses[4] = {0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    if (indices[i] < 0 || indices[i] > 3) return false;
    ++uses[indices[i]];
  }
  // A triangle that names a corner twice has no area, and its double count would pass for a shared
  // corner below.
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
  // The ends of a diagonal differ in both x and y. Triangles joined along a side instead, such as
  // 0 1 2 and 0 1 3 on a square, overlap and leave part of it bare.
  const SDL_FPoint &a = quad[shared[0]].position, &b = quad[shared[1]].position;
  return std::fabs(a.x - b.x) > kUprightTolerance && std::fabs(a.y - b.y) > kUprightTolerance;
}

struct Extent {
  float minX, maxX, minY, maxY;
};

// The extent of a quad of two triangles split corner to corner whose corners all lie on its sides (within
// `tolerance`): an upright rectangle. None for any other shape.
std::optional<Extent> uprightQuad(const SDL_Vertex* quad, int vertexCount, const int* indices, int indexCount,
                                  float tolerance) {
  if (vertexCount != 4 || indexCount != 6 || !splitAlongADiagonal(quad, indices)) return std::nullopt;
  Extent e{quad[0].position.x, quad[0].position.x, quad[0].position.y, quad[0].position.y};
  for (int i = 1; i < 4; ++i) {
    e.minX = std::min(e.minX, quad[i].position.x);
    e.maxX = std::max(e.maxX, quad[i].position.x);
    e.minY = std::min(e.minY, quad[i].position.y);
    e.maxY = std::max(e.maxY, quad[i].position.y);
  }
  // This needs a second pass, since the sides are known only once all four corners have been seen.
  for (int i = 0; i < 4; ++i) {
    if (!nearEither(quad[i].position.x, e.minX, e.maxX, tolerance) ||
        !nearEither(quad[i].position.y, e.minY, e.maxY, tolerance))
      return std::nullopt;
  }
  return e;
}

}  // namespace

SDL_Rect touchedPixels(const SDL_Vertex* vertices, const int* indices, int indexCount) {
  float minX = vertices[indices[0]].position.x, maxX = minX;
  float minY = vertices[indices[0]].position.y, maxY = minY;
  for (int i = 1; i < indexCount; ++i) {
    const SDL_FPoint& p = vertices[indices[i]].position;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
  int x1 = int(std::ceil(maxX)) + 1, y1 = int(std::ceil(maxY)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool containsRect(const SDL_Rect& outer, const SDL_Rect& inner) {
  if (inner.w <= 0 || inner.h <= 0) return true;
  // Right and bottom edges are exclusive, so an inner rect that ends exactly on the outer edge
  // still fits.
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::optional<SDL_Rect> paintedOver(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                    int indexCount, const SDL_Rect& surface) {
  if (!allOpaque(quad, vertexCount)) return std::nullopt;
  const std::optional<Extent> e = uprightQuad(quad, vertexCount, indices, indexCount, kUprightTolerance);
  if (!e) return std::nullopt;
  // The tolerance goes on before rounding, as a nudged corner may lie that far inside the extent.
  // Sides at 10 and 20 give 12 and 18 here.
  int x0 = int(std::ceil(e->minX + kUprightTolerance)) + 1,
      y0 = int(std::ceil(e->minY + kUprightTolerance)) + 1;
  int x1 = int(std::floor(e->maxX - kUprightTolerance)) - 1,
      y1 = int(std::floor(e->maxY - kUprightTolerance)) - 1;
  // A side on or past the surface's edge leaves no pixel unpainted on that side.
  if (e->minX <= float(surface.x) + kUprightTolerance) x0 = std::min(x0, surface.x);
  // On a surface 100 pixels high, a quad from 0 to 100 has shrunk to 2 and 98; these checks bring
  // it back to 0 and 100. A quad reaching further out may keep a result that extends past the
  // surface.
  if (e->minY <= float(surface.y) + kUprightTolerance) y0 = std::min(y0, surface.y);
  if (e->maxX >= float(surface.x + surface.w) - kUprightTolerance) x1 = std::max(x1, surface.x + surface.w);
  if (e->maxY >= float(surface.y + surface.h) - kUprightTolerance) y1 = std::max(y1, surface.y + surface.h);
  // A thin quad shrinks to nothing: from 10 to 13 the start is 12 and the end 11.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<SDL_Rect> wholePixelRect(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                       int indexCount) {
  // With each coordinate whole, the tolerance can be zero and the casts to int below drop no
  // fraction.
  for (int i = 0; i < vertexCount; ++i) {
    const SDL_FPoint& p = quad[i].position;
    if (p.x != std::round(p.x) || p.y != std::round(p.y)) return std::nullopt;
  }
  const std::optional<Extent> e = uprightQuad(quad, vertexCount, indices, indexCount, 0);
  if (!e || e->maxX <= e->minX || e->maxY <= e->minY) return std::nullopt;
  return SDL_Rect{int(e->minX), int(e->minY), int(e->maxX - e->minX), int(e->maxY - e->minY)};
}

bool leavesPixelsAlone(const SDL_Vertex* vertices, int vertexCount, SDL_BlendMode mode) {
  // Both modes multiply the source by its alpha, so zero adds nothing, and blend then keeps the
  // destination at full weight. Modulation, for one, uses the source colour whatever its alpha.
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
  for (int i = 0; i < vertexCount; ++i) {
    if (vertices[i].color.a != 0) return false;
  }
  return true;
}

bool allOpaque(const SDL_Vertex* vertices, int vertexCount) {
  for (int i = 0; i < vertexCount; ++i) {
    if (vertices[i].color.a != 255) return false;
  }
  return true;
}

// Looks at colours only; whether the four corners form a rectangle is for wholePixelRect to tell.
bool isOneOpaqueColour(const SDL_Vertex* vertices, int vertexCount) {
  if (vertexCount != 4) return false;
  const SDL_Color& c = vertices[0].color;
  for (int i = 0; i < 4; ++i) {
    const SDL_Color& v = vertices[i].color;
    if (v.a != 255 || v.r != c.r || v.g != c.g || v.b != c.b) return false;
  }
  return true;
}

}  // namespace eng::sdl
