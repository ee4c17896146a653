#pragma once
// Curved flights across the level (fireballs to the boss, the boss's ice ball to a brick): the control
// points are kept inside the window and the flight time follows the length of the path.
#include <algorithm>
#include <cstdint>

#include "engine/Random.h"
#include "engine/Types.h"

namespace board {

// Moves both control points' x back inside 0..width, by a random margin below `margin`, when either
// lies outside.
inline void keepInsideWindow(float& x1, float& x2, float width, uint32_t margin) {
  float shift = 0;
  if (x1 > width || x2 > width) {
    shift = std::max(x1, x2) - width + static_cast<float>(eng::effectsRandom() % margin);
  } else if (x1 < 0 || x2 < 0) {
    shift = std::min(x1, x2) - static_cast<float>(eng::effectsRandom() % margin);
  }
  x1 -= shift;
  x2 -= shift;
}

// The length of the polygon through the start, both control points and the end.
inline float flightLength(eng::Vec2 from, eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 to) {
  return from.distance(p1) + p1.distance(p2) + p2.distance(to);
}

}  // namespace board
