#pragma once
// Maps the engine's GL-style blend functions onto SDL blend modes.
#include <SDL.h>

#include "engine/Types.h"

namespace eng::sdl {

// The standard SDL modes where one matches; otherwise a composed custom mode when `customSupported`,
// else the nearest standard one.
SDL_BlendMode blendModeFor(BlendFunc blend, bool customSupported);

// True when the renderer accepts composed custom blend modes (the software renderer does not).
bool supportsCustomBlendModes(SDL_Renderer* renderer);

}  // namespace eng::sdl
