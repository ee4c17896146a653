#pragma once
// A cairo ARGB32 picture with its drawing context, the unit every painter returns.
#include <cairo.h>

#include <memory>
#include <string>

namespace assetgen {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);
  explicit Canvas(cairo_surface_t* adopted);  // takes ownership of an image surface
  Canvas(Canvas&&) noexcept = default;
  Canvas& operator=(Canvas&&) noexcept = default;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }

  // Smallest rectangle holding every pixel that is not fully transparent; empty when there is none.
  PixelRect opaqueBounds() const;
  // Three box passes approximate a gaussian of the given radius, for soft glows and shadows.
  void blur(int radius);
  void writePng(const std::string& path) const;

 private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
  std::unique_ptr<cairo_t, ContextFree> cr_;
  int width_ = 0, height_ = 0;
};

}  // namespace assetgen
