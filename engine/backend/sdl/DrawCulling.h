#pragma once
// What a draw can change in the frame, in pixels: the rectangle it may touch, the rectangle it surely paints
// over with opaque colour, and whether it changes anything at all. The renderer uses these to leave out
// draws that cannot change a pixel.
#include <SDL.h>

#include <optional>

namespace eng::sdl {

// Pixels the indexed triangles may touch, widened by a pixel for rounding and filtering (the caller keeps
// what lies on its surface).
SDL_Rect touchedPixels(const SDL_Vertex* vertices, const int* indices, int indexCount);
// True when `inner` lies wholly inside `outer` (an empty `inner` always does).
bool containsRect(const SDL_Rect& outer, const SDL_Rect& inner);
// The pixels an upright quad (two triangles split along a diagonal) paints whole on `surface`, shrunk by
// a pixel on every side that lies inside it; none for other shapes or for a quad whose vertices are not
// all opaque.
std::optional<SDL_Rect> paintedOver(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                    int indexCount, const SDL_Rect& surface);
// The pixels of an upright quad (two triangles split along a diagonal) whose corners all lie on pixel
// corners: exactly the pixels its triangles cover. None for any other shape.
std::optional<SDL_Rect> wholePixelRect(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                       int indexCount);
// Under blending that weighs the source by its alpha, a draw whose vertices are all transparent keeps
// every pixel as it was.
bool leavesPixelsAlone(const SDL_Vertex* vertices, int vertexCount, SDL_BlendMode mode);
// Every vertex is opaque.
bool allOpaque(const SDL_Vertex* vertices, int vertexCount);
// Four vertices of one opaque colour: a plain rectangle that can be filled without blending.
bool isOneOpaqueColour(const SDL_Vertex* vertices, int vertexCount);

}  // namespace eng::sdl
