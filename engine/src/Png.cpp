// PNG reading and writing through libpng's simplified API.
#include <png.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ReplaceFile.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// 8192 x 8192 RGBA is 256 MiB: more than any asset of ours, small enough to refuse absurd headers.
constexpr uint64_t kMaxPixels = uint64_t(8192) * 8192;

struct ImageGuard {
  png_image image;
  ImageGuard() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
};

// Reads the header into `image`, refusing sizes no asset of ours has.
bool beginRead(png_image& image, const std::vector<uint8_t>& bytes, std::string& error) {
  if (bytes.empty()) {
    error = "no bytes";
    return false;
  }
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    return false;
  }
  uint64_t pixels = uint64_t(image.width) * image.height;
  if (image.width == 0 || image.height == 0 || pixels > kMaxPixels) {
    error = "unreasonable size " + std::to_string(image.width) + "x" + std::to_string(image.height);
    return false;
  }
  return true;
}

}  // namespace

bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height, std::string& error) {
  ImageGuard guard;
  if (!beginRead(guard.image, bytes, error)) return false;
  width = int(guard.image.width);
  height = int(guard.image.height);
  return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
  ImageGuard guard;
  png_image& image = guard.image;
  if (!beginRead(image, bytes, error)) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> decoded(size_t(PNG_IMAGE_SIZE(image)));
  if (!png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  width = int(image.width);
  height = int(image.height);
  rgba = std::move(decoded);
  return true;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxPixels) {
    error = "bad size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  if (rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "pixel buffer does not match " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  ImageGuard guard;
  png_image& image = guard.image;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  // Encoded in memory first: writing straight to the path would leave half a file, or remove whatever
  // was there, when the write fails.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  encoded.resize(size);
  return replaceFile(path, encoded, error);
}

}  // namespace eng
