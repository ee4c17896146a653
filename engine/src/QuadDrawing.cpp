/*
 * Works out the positions, texture coordinates and colour of a textured quad. Positions run y up
 * and pixel rectangles y down, so the bottom corners get the larger v.
 */
#include "QuadDrawing.h"

#include "engine/Texture.h"

namespace eng {

void quadCorners(const Rect& rect, Vec2 out[4]) {
  out[0] = {rect.minX(), rect.minY()};
  out[1] = {rect.maxX(), rect.minY()};
  out[2] = {rect.minX(), rect.maxY()};
  out[3] = {rect.maxX(), rect.maxY()};
}

void quadTexCoords(const Texture& texture, const Rect& pixels, Vec2 out[4]) {
  // A texture without a size divides by 1, which keeps the coordinates finite.
  float w = texture.getPixelsWide() > 0 ? float(texture.getPixelsWide()) : 1.f;
  float h = texture.getPixelsHigh() > 0 ? float(texture.getPixelsHigh()) : 1.f;
  float left = pixels.minX() / w, right = pixels.maxX() / w;
  float top = pixels.minY() / h, bottom = pixels.maxY() / h;
  out[0] = {left, bottom};
  out[1] = {right, bottom};
  out[2] = {left, top};
  out[3] = {right, top};
}

Color4B drawColor(const RenderContext& ctx, bool premultiply) {
  Color4B c{ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity};
  if (premultiply) {
    // At alpha 128 a channel of 200 becomes 200 * 128 / 255 = 100, rounded down.
    c.r = uint8_t(c.r * c.a / 255);
    c.g = uint8_t(c.g * c.a / 255);
    c.b = uint8_t(c.b * c.a / 255);
  }
  return c;
}

}  // namespace eng
