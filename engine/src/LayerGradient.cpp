/*
 * Draws a window-sized rectangle that blends from one colour to another along a direction. Each
 * corner is projected onto that direction to get its share of the two colours, and the renderer
 * fills in between. Vertices go straight to the renderer, so draw() itself applies the context's
 * transform, colour and opacity.
 */
#include <algorithm>
#include <cmath>

#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"

namespace eng {
namespace {

// Treats 255 as full strength: 200 by 255 stays 200, and 200 by 128 gives 100. The product is an
// int, so it can't overflow.
uint8_t scaleChannel(uint8_t channel, uint8_t by) {
  return static_cast<uint8_t>(channel * by / 255);
}

Color4B mix(Color4B from, Color4B to, float k) {
  // The difference b - a is an int and may be negative, so fading down works too.
  auto lerp = [k](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * k)); };
  return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

}  // namespace

LayerGradient* LayerGradient::create(Color4B start, Color4B end, Vec2 along) {
  return detail::autoreleased(new LayerGradient(start, end, along));
}

LayerGradient::LayerGradient(Color4B start, Color4B end, Vec2 along)
    : LayerColor(start, Director::instance().getWinSize()), start_(start), end_(end), along_(along) {
  // The two end colours carry their own alpha; the node's opacity only fades the whole layer.
  color_ = {255, 255, 255};
  opacity_ = 255;
}

void LayerGradient::draw(RenderContext& ctx) {
  const float w = contentSize_.width, h = contentSize_.height;
  Vec2 corners[4];
  quadCorners(Rect(0, 0, w, h), corners);
  const float length = along_.length();
  // A zero direction can't be normalised; it falls back to straight down, with the start colour at
  // the top.
  const Vec2 dir = length > 0 ? Vec2(along_.x / length, along_.y / length) : Vec2(0, -1);

  // Each corner's colour follows its distance along the direction, start at the nearest corner.
  float dist[4];
  // Measured from the centre. For a 100x50 layer pointing down, the top corners get -25 and the
  // bottom ones 25, so the top takes the start colour and the bottom the end colour.
  for (int i = 0; i < 4; ++i) dist[i] = (corners[i].x - w * 0.5f) * dir.x + (corners[i].y - h * 0.5f) * dir.y;
  const float lo = *std::min_element(dist, dist + 4), hi = *std::max_element(dist, dist + 4);

  auto tinted = [&ctx](Color4B c) {
    return Color4B{scaleChannel(c.r, ctx.color.r), scaleChannel(c.g, ctx.color.g),
                   scaleChannel(c.b, ctx.color.b), scaleChannel(c.a, ctx.opacity)};
  };
  const Color4B from = tinted(start_), to = tinted(end_);

  // Both triangles share the edge between corners 1 and 2, so the indices depend on the corner
  // order of quadCorners().
  static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
  Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].pos = ctx.transform.apply(corners[i]);
    // If all corners project to the same distance, as with an empty layer, the start colour is
    // used instead of dividing by zero.
    vertices[i].color = mix(from, to, hi > lo ? (dist[i] - lo) / (hi - lo) : 0.0f);
  }
  ctx.renderer().drawTriangles(nullptr, vertices, 4, kQuadIndices, 6, blend_);
}

}  // namespace eng
