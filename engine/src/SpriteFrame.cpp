/*
 * An immutable-looking record of where a picture lies in a texture and how it was trimmed or
 * turned; it holds one reference to the texture from construction to destruction, while create
 * returns the frame itself autoreleased.
 */
#include "engine/SpriteFrame.h"

#include "EngineInternal.h"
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
  return detail::autoreleased(new SpriteFrame(texture, rect, rotated, offset, originalSize));
}

// A null texture still yields a frame, with a default size.
SpriteFrame* SpriteFrame::create(Texture* texture) {
  Size size = texture ? texture->getContentSize() : Size();
  return create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
}

}  // namespace eng
