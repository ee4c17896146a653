#include "EngineInternal.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace eng {

SpriteBatch::SpriteBatch(Texture* texture) : texture_(texture) {
  if (texture_) texture_->retain();
}

SpriteBatch::~SpriteBatch() {
  if (texture_) texture_->release();
}

SpriteBatch* SpriteBatch::create(const std::string& imageFile, int capacity) {
  return createWithTexture(TextureCache::instance().addImage(imageFile), capacity);
}

// The capacity is only a sizing hint; children are kept by the node tree.
SpriteBatch* SpriteBatch::createWithTexture(Texture* texture, int /*capacity*/) {
  return detail::autoreleased(new SpriteBatch(texture));
}

}  // namespace eng
