#pragma once
// Picks the design size for a device's frame, portrait, in single-precision floats.
#include "engine/Types.h"

namespace shell {

// Width 640..768, height 960..1136 where the frame's aspect allows it (bounds inclusive).
eng::Size chooseDesignSize(eng::Size framePixels);
// Logs the frame size, sets the chosen design size (show-all) on the director, logs it, and sets
// General::windowSize and General::centerPoint.
void applyDesignResolution();

}  // namespace shell
