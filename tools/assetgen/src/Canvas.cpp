/*
 * Couples a cairo image surface with its drawing context and also works on the raw pixels. Both
 * constructors end in the adopting one, so the status check and the size reading happen in one
 * place. The bounds scan and the blur bypass the context, so they flush pending drawing first, and
 * the blur then marks the surface dirty so cairo notices the new pixels.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height))) {}

Canvas::Canvas(cairo_surface_t* adopted) : surface_(adopted) {
  // surface_ already owns the surface here, so throwing still destroys it.
  if (cairo_surface_status(adopted) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface failed");
  width_ = cairo_image_surface_get_width(adopted);
  height_ = cairo_image_surface_get_height(adopted);
  cr_.reset(cairo_create(adopted));
}

PixelRect Canvas::opaqueBounds() const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  int stride = cairo_image_surface_get_stride(surface_.get());
  int minX = width_, minY = height_, maxX = -1, maxY = -1;
  for (int y = 0; y < height_; ++y) {
    auto row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

namespace {

// One running-sum box pass over premultiplied channels along a line of n pixels; edges average fewer pixels.
void boxLine(uint32_t* px, int n, int step, int radius, std::vector<uint32_t>& tmp) {
  tmp.resize(n);
  for (int i = 0; i < n; ++i) tmp[i] = px[i * step];
  auto channel = [](uint32_t p, int c) { return (p >> (8 * c)) & 0xff; };
  uint32_t sum[4] = {0, 0, 0, 0};
  // Loads one pixel less than the window of pixel 0, because the main loop adds the pixel at i +
  // radius before it uses the sum.
  for (int j = 0; j < std::min(radius, n); ++j)
    for (int c = 0; c < 4; ++c) sum[c] += channel(tmp[j], c);
  for (int i = 0; i < n; ++i) {
    if (i + radius < n)
      for (int c = 0; c < 4; ++c) sum[c] += channel(tmp[i + radius], c);
    if (i - radius - 1 >= 0)
      for (int c = 0; c < 4; ++c) sum[c] -= channel(tmp[i - radius - 1], c);
    // With n = 5 and radius 1, pixel 0 averages 2 pixels and pixel 2 averages 3. The channels
    // share this divisor, so no colour rises above its alpha, as premultiplied data requires.
    uint32_t count = std::min(i + radius, n - 1) - std::max(i - radius, 0) + 1;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= (sum[c] / count) << (8 * c);
    px[i * step] = out;
  }
}

}  // namespace

void Canvas::blur(int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(surface_.get());
  auto data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_.get()));
  int stride = cairo_image_surface_get_stride(surface_.get()) / 4;
  std::vector<uint32_t> tmp;
  // Three passes reach 3 * r pixels: radius 8 gives r = 4 and a reach of 12.
  int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height_; ++y) boxLine(data + y * stride, width_, 1, r, tmp);
    for (int x = 0; x < width_; ++x) boxLine(data + x, height_, stride, r, tmp);
  }
  cairo_surface_mark_dirty(surface_.get());
}

void Canvas::writePng(const std::string& path) const {
  cairo_surface_flush(surface_.get());
  if (cairo_surface_write_to_png(surface_.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
