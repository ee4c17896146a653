#include "engine/RenderTexture.h"

#include <algorithm>

#include "EngineInternal.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
  return detail::autoreleased(new RenderTexture(width, height));
}

RenderTexture::RenderTexture(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The backend makes the target transparent and owns its pixels.
  texture_ = Texture::createRenderTarget(width, height);
  texture_->retain();
  sprite_ = Sprite::createWithTexture(texture_);
  sprite_->retain();
  sprite_->setAnchorPoint({0, 0});
  sprite_->setPosition({0, 0});
  setContentSize({float(width), float(height)});
  setAnchorPoint({0.5f, 0.5f});
}

RenderTexture::~RenderTexture() {
  sprite_->release();
  // The backend's target goes with the last holder of the texture.
  if (texture_->refCount() == 1) Director::instance().getRenderer().forgetTexture(texture_);
  texture_->release();
}

void RenderTexture::renderNode(Node* node) {
  if (!node) return;
  Renderer& renderer = Director::instance().getRenderer();
  renderer.beginTarget(texture_, Color4F{0, 0, 0, 0}, false);
  RenderContext ctx(renderer);
  node->visit(ctx);
  renderer.endTarget();
}

void RenderTexture::clear(Color4F color) {
  Renderer& renderer = Director::instance().getRenderer();
  renderer.beginTarget(texture_, color, true);
  renderer.endTarget();
}

void RenderTexture::visit(RenderContext& ctx) {
  if (!visible_) return;
  // The sprite is not a child (it must not be drawn into its own texture), so it is drawn here with
  // this node's transform and displayed colour, under the children.
  RenderContext own(ctx.renderer());
  own.transform = ctx.transform.concat(nodeToParentTransform()).concat(sprite_->nodeToParentTransform());
  own.opacity = getDisplayedOpacity();
  own.color = getDisplayedColor();
  sprite_->draw(own);
  Node::visit(ctx);
}

}  // namespace eng
