#pragma once
// Shape paths and the glossy-glass look shared by every painter.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void dropPath(cairo_t* cr, double cx, double cy, double size);
void trianglePath(cairo_t* cr, double cx, double cy, double size);
void diamondPath(cairo_t* cr, double cx, double cy, double size);
void boltPath(cairo_t* cr, double cx, double cy, double size);

// Glass body in the current path's box: vertical gradient, darker rim, top gloss and a specular dot.
void glassBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour);
// Soft halo: `shape` is filled into a scratch canvas, blurred, and painted onto `target`.
void softGlow(Canvas& target, Rgb colour, double alpha, int radius,
              const std::function<void(cairo_t*)>& shape);
// Adds an ellipse: a circle of `radius` at (x, y), stretched by (sx, sy) about its centre.
void ellipsePath(cairo_t* cr, double x, double y, double sx, double sy, double radius);
// Fills the current path with `fill` and outlines it in `ink`, 2 units wide (the characters' cartoon line).
void inkedFill(cairo_t* cr, Rgb fill, Rgb ink);
// Where the light catches a shaded disc: a spot of `radius` at (x, y).
struct Highlight {
  double x, y, radius;
};
// Fills the disc (cx, cy, radius) with a ramp from `lit` at the highlight to `shade` at rampRadius from the
// centre.
void shadedDisc(cairo_t* cr, double cx, double cy, double radius, Highlight light, double rampRadius, Rgb lit,
                Rgb shade);
// Fills the current path with a vertical ramp from `top` at y0 to `bottom` at y1.
void fillVerticalRamp(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// A radial glow disc fading to transparent.
void glowDisc(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);

// Deterministic noise so every build paints the same pixels.
class Rng {
 public:
  explicit Rng(const std::string& seed);
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_;
};

}  // namespace assetgen
