#pragma once
// The two geometry values every scene lays itself out by, set once at start-up.
#include "engine/Types.h"

class General {
 public:
  // The window in design units.
  static eng::Size windowSize;
  // Half the window width and height.
  static eng::Vec2 centerPoint;
};
