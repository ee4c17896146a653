#include "engine/Texture.h"

#include "EngineInternal.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

Texture::Texture(int w, int h, std::vector<uint8_t> rgba, std::string source)
    : width_(w), height_(h), pixels_(std::move(rgba)), source_(std::move(source)) {}

Texture::~Texture() {
  if (backendHandle) Director::instance().getRenderer().forgetTexture(this);
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string source) {
  if (width < 0 || height < 0) width = height = 0;
  size_t expected = size_t(width) * size_t(height) * 4;
  if (rgba.size() != expected) {
    logLine("Texture: %zu bytes given for a %dx%d picture \"%s\"; padding or cutting to fit", rgba.size(),
            width, height, source.c_str());
    rgba.resize(expected);
  }
  return detail::autoreleased(new Texture(width, height, std::move(rgba), std::move(source)));
}

Texture* Texture::createWithPngBytes(const std::vector<uint8_t>& bytes, const std::string& sourceName) {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!decodePng(bytes, width, height, rgba, error)) {
    logLine("Texture: \"%s\" is not a usable PNG: %s", sourceName.c_str(), error.c_str());
    return nullptr;
  }
  return createWithPixels(width, height, std::move(rgba), sourceName);
}

bool Texture::reloadFromSource() {
  if (source_.empty()) return false;
  auto bytes = Files::instance().getFileData(source_);
  if (!bytes) return false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!decodePng(*bytes, width, height, rgba, error)) {
    logLine("Texture: cannot reload \"%s\": %s", source_.c_str(), error.c_str());
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  markChanged();
  return true;
}

void Texture::releasePixels() {
  if (source_.empty() || renderTarget_) return;
  std::vector<uint8_t>().swap(pixels_);
}

}  // namespace eng
