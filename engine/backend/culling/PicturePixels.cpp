/*
 * Measures a picture's RGBA bytes against its size, then scans the alpha bytes until one below 255
 * settles that it is not opaque.
 */
#include "culling/PicturePixels.h"

#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng::culling {

const std::vector<uint8_t>* pixelsToUpload(const Texture& texture, bool& opaque) {
  const std::vector<uint8_t>& pixels = texture.getPixels();
  const size_t expected = size_t(texture.getPixelsWide()) * size_t(texture.getPixelsHigh()) * 4;
  // A longer buffer passes; bytes past `expected` are not scanned.
  if (pixels.size() < expected) {
    logLine("Renderer: texture '%s' holds %zu bytes, %zu expected; not drawn", texture.getSource().c_str(),
            pixels.size(), expected);
    return nullptr;
  }
  opaque = true;
  for (size_t i = 3; i < expected && opaque; i += 4) opaque = pixels[i] == 255;
  return &pixels;
}

}  // namespace eng::culling
