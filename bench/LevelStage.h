#pragma once
// The stage every drawing bench plays the level scene on: a 640x1136 frame showing the design whole, the
// given search paths, no sound, and the board's choices from a fixed seed.
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "shell/General.h"

constexpr int kFrameW = 640, kFrameH = 1136;

inline void setUpLevelStage(const std::vector<std::string>& searchPaths, uint64_t seed) {
  General::windowSize = {kFrameW, kFrameH};
  General::centerPoint = {kFrameW / 2, kFrameH / 2};
  eng::Director& director = eng::Director::instance();
  director.setFrameSize({kFrameW, kFrameH});
  director.setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
  eng::Files::instance().setSearchPaths(searchPaths);
  eng::Audio::instance().setBackend(nullptr);
  eng::seedRandom(seed);
}
