/*
 * Draws one frame of a texture, optionally mirrored on either axis. Each change of picture goes
 * through setDisplayFrame, which swaps the single frame reference the sprite holds and takes the
 * content size from the new frame; whole textures and plain rectangles are wrapped in a
 * SpriteFrame first. When drawing, getQuad turns the frame's trim, offset, rotation and the flips
 * into corners and texture coordinates, and draw passes them to the render context.
 */
#include "engine/Sprite.h"

#include <utility>

#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace eng {

Sprite::Sprite() {
  anchor_ = {0.5f, 0.5f};
}

Sprite::~Sprite() {
  if (frame_) frame_->release();
}

Sprite* Sprite::create() {
  return detail::autoreleased(new Sprite());
}

Sprite* Sprite::create(const std::string& imageFile) {
  Sprite* sprite = create();
  sprite->setTexture(TextureCache::instance().addImage(imageFile));
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  sprite->setDisplayFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, Rect rectInPixels) {
  Sprite* sprite = create();
  if (texture)
    sprite->setDisplayFrame(SpriteFrame::create(texture, rectInPixels, false, Vec2(), rectInPixels.size));
  return sprite;
}

// Retaining the new frame before releasing the old one keeps it alive when both are the same
// object. A null frame leaves the current picture and size untouched.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame->retain();
  if (frame_) frame_->release();
  frame_ = frame;
  setContentSize(frame->getOriginalSize());
}

bool Sprite::setDisplayFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
  setDisplayFrame(frame);
  return frame != nullptr;
}

void Sprite::setTexture(Texture* texture) {
  if (texture) setDisplayFrame(SpriteFrame::create(texture));
}

Texture* Sprite::getTexture() const {
  return frame_ ? frame_->getTexture() : nullptr;
}

// The new frame takes its own texture reference before the old frame is released, so the texture
// survives the swap. The old offset and rotation are dropped.
void Sprite::setTextureRect(Rect rectInPixels) {
  if (frame_)
    setDisplayFrame(
        SpriteFrame::create(frame_->getTexture(), rectInPixels, false, Vec2(), rectInPixels.size));
}

Rect Sprite::getTextureRect() const {
  return frame_ ? frame_->getRect() : Rect();
}

Sprite::Quad Sprite::getQuad() const {
  Quad quad{};
  if (!frame_ || !frame_->getTexture()) return quad;
  Rect rect = frame_->getRect();
  Size original = frame_->getOriginalSize();
  Vec2 offset = frame_->getOffset();
  // A 60x40 picture trimmed from 100x80 with offset x 5 starts at 20 + 5 = 25; flipped, it starts
  // at 20 - 5 = 15, which leaves 25 on the other side.
  if (flipX_) offset.x = -offset.x;
  if (flipY_) offset.y = -offset.y;
  // The trimmed picture sits centred in the untrimmed one, moved by the frame's offset.
  Rect placed((original.width - rect.size.width) * 0.5f + offset.x,
              (original.height - rect.size.height) * 0.5f + offset.y, rect.size.width, rect.size.height);
  quadCorners(placed, quad.pos);

  const Texture& texture = *frame_->getTexture();
  if (frame_->isRotated()) {
    // Stored turned 90 degrees clockwise: the picture's top edge runs down the stored right edge.
    Vec2 stored[4];
    // The rect keeps the upright size, so its sides are swapped here: an upright 30x50 picture
    // covers 50x30 in the texture.
    quadTexCoords(texture, Rect(rect.origin.x, rect.origin.y, rect.size.height, rect.size.width), stored);
    quad.uv[0] = stored[2];  // bottom-left  <- stored top-left
    quad.uv[1] = stored[0];  // bottom-right <- stored bottom-left
    quad.uv[2] = stored[3];  // top-left     <- stored top-right
    quad.uv[3] = stored[1];  // top-right    <- stored bottom-right
  } else {
    quadTexCoords(texture, rect, quad.uv);
  }
  // Flips swap texture corners only. They come after rotation is undone, so the same swaps serve
  // both storage layouts.
  if (flipX_) {
    std::swap(quad.uv[0], quad.uv[1]);
    std::swap(quad.uv[2], quad.uv[3]);
  }
  if (flipY_) {
    std::swap(quad.uv[0], quad.uv[2]);
    std::swap(quad.uv[1], quad.uv[3]);
  }
  return quad;
}

void Sprite::draw(RenderContext& ctx) {
  Texture* texture = getTexture();
  if (!texture) return;
  Quad quad = getQuad();
  // Straight-alpha blends already weigh the colour by alpha; only a source factor of one needs it folded in.
  bool premultiply = opacityModifyRGB_ && blend_.src == BF_ONE;
  ctx.drawQuad(texture, quad.pos, quad.uv, drawColor(ctx, premultiply), blend_);
}

}  // namespace eng
