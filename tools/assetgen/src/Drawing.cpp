/*
 * Builds cairo outlines, lays gradients over them for the shiny look, and turns a seed into
 * repeatable numbers. The path helpers append an outline and leave the fill or stroke to the
 * caller, while the painting helpers do their own. Gradients are released right after drawing,
 * since the context holds its own reference to its source.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void setColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // A radius above half the shorter side would make the corners overlap; a 40 by 18 box with
  // radius 16 gets 9 and becomes a pill.
  double r = std::min({radius, w / 2, h / 2});
  // Drops the current point, otherwise cairo would draw a line from it to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // With y pointing down, -kPi / 2 is straight up. Five points give ten corners 36 degrees
    // apart, even ones on the outer radius and odd ones on the inner.
    double a = -kPi / 2 + turn + i * kPi / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Starts at the bottom tip, climbs the left side to the notch at cy - 0.25 * s, then mirrors the
  // same curves down the right.
  cairo_move_to(cr, cx, cy + 0.45 * s);
  cairo_curve_to(cr, cx - 0.15 * s, cy + 0.3 * s, cx - 0.55 * s, cy + 0.05 * s, cx - 0.5 * s, cy - 0.2 * s);
  cairo_curve_to(cr, cx - 0.45 * s, cy - 0.5 * s, cx - 0.08 * s, cy - 0.52 * s, cx, cy - 0.25 * s);
  cairo_curve_to(cr, cx + 0.08 * s, cy - 0.52 * s, cx + 0.45 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.2 * s);
  cairo_curve_to(cr, cx + 0.55 * s, cy + 0.05 * s, cx + 0.15 * s, cy + 0.3 * s, cx, cy + 0.45 * s);
  cairo_close_path(cr);
}

void dropPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - 0.5 * s);
  cairo_curve_to(cr, cx + 0.1 * s, cy - 0.25 * s, cx + 0.38 * s, cy - 0.02 * s, cx + 0.38 * s, cy + 0.16 * s);
  // Starts exactly where the curve ended and sweeps through the bottom, as angles grow clockwise
  // on screen, so no joining line appears.
  cairo_arc(cr, cx, cy + 0.16 * s, 0.38 * s, 0, kPi);
  cairo_curve_to(cr, cx - 0.38 * s, cy - 0.02 * s, cx - 0.1 * s, cy - 0.25 * s, cx, cy - 0.5 * s);
  cairo_close_path(cr);
}

void trianglePath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - 0.48 * s);
  cairo_line_to(cr, cx + 0.5 * s, cy + 0.38 * s);
  cairo_line_to(cr, cx - 0.5 * s, cy + 0.38 * s);
  cairo_close_path(cr);
}

void diamondPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - 0.5 * s);
  cairo_line_to(cr, cx + 0.4 * s, cy);
  cairo_line_to(cr, cx, cy + 0.5 * s);
  cairo_line_to(cr, cx - 0.4 * s, cy);
  cairo_close_path(cr);
}

void boltPath(cairo_t* cr, double cx, double cy, double s) {
  const double pts[][2] = {{0.12, -0.5}, {-0.3, 0.06}, {-0.02, 0.06}, {-0.14, 0.5},
                           {0.3, -0.1},  {0.02, -0.1}, {0.2, -0.5}};
  cairo_new_sub_path(cr);
  for (auto& p : pts) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
  cairo_close_path(cr);
}

void glassBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour) {
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, radius);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
  addStop(body, 0.0, lighten(colour, 0.35));
  addStop(body, 0.45, colour);
  addStop(body, 1.0, darken(colour, 0.35));
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  // Rim: a darker edge so neighbouring bricks of one colour still read as separate pieces.
  cairo_set_line_width(cr, std::max(1.5, h * 0.05));
  setColour(cr, darken(colour, 0.5), 0.95);
  // The stroke straddles the outline, so half of it lies outside the box: at h = 50 it is 2.5 wide
  // and spills 1.25.
  cairo_stroke(cr);

  // Light caught in the bottom of the glass.
  cairo_pattern_t* under = cairo_pattern_create_radial(x + w / 2, y + h, 0, x + w / 2, y + h, h * 0.7);
  addStop(under, 0, lighten(colour, 0.5), 0.55);
  addStop(under, 1, lighten(colour, 0.5), 0);
  roundedRect(cr, x + 2, y + 2, w - 4, h - 4, radius - 1);
  cairo_set_source(cr, under);
  cairo_fill(cr);
  cairo_pattern_destroy(under);

  // Gloss band across the top half.
  roundedRect(cr, x + w * 0.07, y + h * 0.08, w * 0.86, h * 0.42, radius * 0.8);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + h * 0.08, 0, y + h * 0.5);
  addStop(gloss, 0, {1, 1, 1}, 0.75);
  addStop(gloss, 1, {1, 1, 1}, 0.08);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);

  // Specular dot.
  cairo_save(cr);
  // The squash applies only while the arc is added; cairo stores path points already transformed,
  // so the dot stays an ellipse after the restore.
  cairo_translate(cr, x + w * 0.2, y + h * 0.22);
  cairo_scale(cr, 1.0, 0.55);
  cairo_arc(cr, 0, 0, std::max(2.0, h * 0.09), 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, {1, 1, 1}, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}

void softGlow(Canvas& target, Rgb colour, double alpha, int radius,
              const std::function<void(cairo_t*)>& shape) {
  // Matching the target's size lets shape draw in target coordinates and the result go back at 0,
  // 0.
  Canvas scratch(target.width(), target.height());
  setColour(scratch.cr(), colour, 1.0);
  // The callback should leave a path behind, as the fill follows here; alpha is applied later, to
  // the blurred result.
  shape(scratch.cr());
  cairo_fill(scratch.cr());
  scratch.blur(radius);
  cairo_save(target.cr());
  cairo_set_source_surface(target.cr(), scratch.surface(), 0, 0);
  cairo_paint_with_alpha(target.cr(), alpha);
  cairo_restore(target.cr());
}

void ellipsePath(cairo_t* cr, double x, double y, double sx, double sy, double radius) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Neither factor may be zero, since cairo rejects a matrix it cannot invert.
  cairo_scale(cr, sx, sy);
  cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
  cairo_restore(cr);
}

void inkedFill(cairo_t* cr, Rgb fill, Rgb ink) {
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  setColour(cr, ink);
  cairo_stroke(cr);
}

void shadedDisc(cairo_t* cr, double cx, double cy, double radius, Highlight light, double rampRadius, Rgb lit,
                Rgb shade) {
  // The path should be empty on entry, or the old outline joins the disc and is filled too.
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(light.x, light.y, light.radius, cx, cy, rampRadius);
  addStop(p, 0, lit);
  addStop(p, 1, shade);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void fillVerticalRamp(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, y0, 0, y1);
  addStop(ramp, 0, top);
  addStop(ramp, 1, bottom);
  cairo_set_source(cr, ramp);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
}

void glowDisc(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  addStop(p, 0, colour, alpha);
  // A straight fade would still have 65% of alpha here; 55% makes the core fall off faster.
  addStop(p, 0.35, colour, alpha * 0.55);
  addStop(p, 1, colour, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

Rng::Rng(const std::string& seed) : state_(1469598103934665603ull) {
  // The unsigned type keeps bytes above 127 from sign-extending into the high bits of the state.
  for (unsigned char c : seed) state_ = (state_ ^ c) * 1099511628211ull;
}

double Rng::uniform() {
  // xorshift64*: small, fast and good enough for scattering sparkles.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The multiply scrambles the output, not the state. Dropping 11 bits leaves 53, which a double
  // holds exactly, so the largest result is just below 1.
  return double((state_ * 2685821657736338717ull) >> 11) / double(1ull << 53);
}

}  // namespace assetgen
