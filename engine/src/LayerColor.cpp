/*
 * Fills a node-sized rectangle with one colour and no texture. The given colour is split between
 * the node's colour and opacity, and draw() gets the combined value back through drawColor().
 * Without a given size the layer covers the window.
 */
#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(Color4B color) {
  return create(color, Director::instance().getWinSize().width, Director::instance().getWinSize().height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
  return detail::autoreleased(new LayerColor(color, {width, height}));
}

LayerColor::LayerColor(Color4B color, Size size) {
  color_ = {color.r, color.g, color.b};
  opacity_ = color.a;
  contentSize_ = size;
}

void LayerColor::draw(RenderContext& ctx) {
  Vec2 corners[4];
  quadCorners(Rect(0, 0, contentSize_.width, contentSize_.height), corners);
  ctx.drawQuad(nullptr, corners, nullptr, drawColor(ctx, false), blend_);
}

}  // namespace eng
