/*
 * Bounds a transformed rectangle with an upright one; all four corners are mapped because rotation
 * can make any of them the outermost.
 */
#include "engine/Types.h"

#include <algorithm>

namespace eng {

Rect AffineTransform::applyToRect(const Rect& r) const {
  const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  // Starting from a real corner keeps the origin out of the result.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
