#include "EngineInternal.h"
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
  const float w = contentSize_.width, h = contentSize_.height;
  const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  ctx.drawQuad(nullptr, corners, nullptr, {ctx.color.r, ctx.color.g, ctx.color.b, ctx.opacity}, blend_);
}

}  // namespace eng
