#pragma once
// Shared by the nodes that draw textured quads: corner order, texture coordinates and the drawing colour.
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace eng {

class Texture;

// bl, br, tl, tr of a rectangle in node space (y up).
void quadCorners(const Rect& rect, Vec2 out[4]);
// bl, br, tl, tr texture coordinates of an unrotated pixel rectangle (y down) of `texture`.
void quadTexCoords(const Texture& texture, const Rect& pixels, Vec2 out[4]);
// The context's displayed colour and opacity; with `premultiply`, opacity scales the colour too.
Color4B drawColor(const RenderContext& ctx, bool premultiply);

}  // namespace eng
