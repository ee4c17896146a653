#pragma once
// SDL's software renderer turns two triangles that form an upright rectangle into a rectangle copy, and
// that copy gets two things wrong: it cannot turn the picture (a frame stored turned in its atlas, a sprite
// turned by 90 degrees) and it loses additive and other non-"over" blending. Shifting a corner by a
// fraction of a pixel keeps such triangles on the triangle path, which gets both right. Plain "over"
// drawing keeps the faster copy.
#include <SDL.h>

namespace eng::sdl {

// Shifts a corner of each indexed triangle whose picture is turned, or of every one when `always` (a blend
// other than "over").
void keepOffRectangleCopies(SDL_Vertex* vertices, const int* indices, int indexCount, bool always);

}  // namespace eng::sdl
