#pragma once
// SDL's software renderer scales the whole rectangle of an upright picture into a temporary before it
// clips it to the surface: a window zoomed to three times its size costs 10 MB and most of its time off
// the surface. Cropping such a draw to the pixels it can change, its picture coordinates moved with it,
// leaves SDL only the visible part to scale.
#include <SDL.h>

#include <optional>

namespace eng::sdl {

// A quad of one colour on an upright rectangle whose picture runs along the frame's axes (u along x, v
// along y): its pixel edges and the picture coordinate at each.
struct UprightQuad {
  float minX, maxX, minY, maxY;
  float uAtMinX, uAtMaxX, vAtMinY, vAtMaxY;
};
std::optional<UprightQuad> uprightQuad(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                       int indexCount);

// Crops an upright quad of one colour whose picture runs along the frame's axes (u along x, v along y) to
// `visible`, on whole texels of its `texelsWide` x `texelsHigh` picture (rounded outward, so the visible
// pixels keep their texels). False, the quad untouched, for any other draw and for one inside `visible`.
bool cropToVisible(SDL_Vertex* quad, int vertexCount, const int* indices, int indexCount,
                   const SDL_Rect& visible, int texelsWide, int texelsHigh);

}  // namespace eng::sdl
