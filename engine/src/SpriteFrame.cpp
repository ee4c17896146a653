#include "engine/SpriteFrame.h"

#include "engine/Texture.h"

namespace eng {

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {
  if (texture_) texture_->retain();
}

SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
  auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
  Size size = texture ? texture->getContentSize() : Size();
  return create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
}

}  // namespace eng
