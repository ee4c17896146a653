/*
 * Holds a picture's size and RGBA pixels, or just the size and a source name from which getPixels
 * decodes the pixels when they are first needed. releasePixels drops them again, and the next
 * getPixels reads the source once more. A failed read or decode stores the current version in
 * refusedVersion_, so it is neither retried nor logged again while that version stands.
 * reloadFromSource is the path that accepts a changed picture size.
 */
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
  // Only a texture with a backend handle is known to the renderer, so the others never reach for
  // the Director here.
  if (backendHandle) Director::instance().getRenderer().forgetTexture(this);
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba, std::string source) {
  if (width < 0 || height < 0) width = height = 0;
  // Widening before multiplying avoids int overflow: 30000 x 30000 x 4 is 3,600,000,000, above the
  // int limit.
  size_t expected = size_t(width) * size_t(height) * 4;
  if (rgba.size() != expected) {
    logLine("Texture: %zu bytes given for a %dx%d picture \"%s\"; padding or cutting to fit", rgba.size(),
            width, height, source.c_str());
    // Missing bytes become zero, which is transparent black: a 2x2 picture needs 16 bytes, so 12
    // given leave the last pixel clear.
    rgba.resize(expected);
  }
  return detail::autoreleased(new Texture(width, height, std::move(rgba), std::move(source)));
}

// The source name is kept, so after releasePixels it is used as a path to read the picture again.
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

// Reads only the size, normally from the first bytes in `head`, and decodes nothing; damage in the
// pixel data shows up later, in getPixels.
Texture* Texture::createWithPngFile(const std::string& path, const std::vector<uint8_t>& head) {
  int width = 0, height = 0;
  std::string error;
  if (!readPngSize(head, width, height, error)) {
    // Chunks before the pixels may outgrow the head: the whole file settles it.
    auto whole = Files::instance().getFileData(path);
    if (!whole || whole->size() <= head.size() || !readPngSize(*whole, width, height, error)) {
      logLine("Texture: \"%s\" is not a usable PNG: %s", path.c_str(), error.c_str());
      return nullptr;
    }
  }
  return detail::autoreleased(new Texture(width, height, {}, path));
}

Texture* Texture::createRenderTarget(int width, int height) {
  auto* target = new Texture(width, height, {}, "");
  target->renderTarget_ = true;
  return detail::autoreleased(target);
}

const std::vector<uint8_t>& Texture::getPixels() const {
  // An empty result is a valid answer: render targets have no pixels here, and a refused picture
  // stays empty.
  if (!pixels_.empty() || renderTarget_ || refusedVersion_ == version_) return pixels_;
  if (!source_.empty()) {
    if (auto bytes = Files::instance().getFileData(source_)) {
      decodeInto(*bytes, pixels_);
    } else {
      logLine("Texture: cannot read \"%s\" again; not drawn", source_.c_str());
      refusedVersion_ = version_;
    }
  }
  return pixels_;
}

// Decodes into a local buffer, so `rgba` is left untouched on failure. The early return on success
// skips the refusal at the end.
void Texture::decodeInto(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba) const {
  int width = 0, height = 0;
  std::string error;
  std::vector<uint8_t> decoded;
  if (!decodePng(bytes, width, height, decoded, error)) {
    logLine("Texture: cannot decode \"%s\": %s; not drawn", source_.c_str(), error.c_str());
  } else if (width != width_ || height != height_) {
    // Everything placed by the old size would be drawn wrong; a reload takes the new size.
    logLine("Texture: \"%s\" is %dx%d now, not %dx%d; not drawn until reloaded", source_.c_str(), width,
            height, width_, height_);
  } else {
    rgba = std::move(decoded);
    return;
  }
  refusedVersion_ = version_;
}

// Fields change only after a successful decode, so a missing or broken file leaves the old picture
// in place.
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
  // Without a source the pixels could not be read back, so they are kept.
  if (source_.empty() || renderTarget_) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
}

void Texture::reloadForNewContext() {
  // Held pixels are uploaded again as they are; a released picture is read from its file when next used.
  markChanged();
}

}  // namespace eng
