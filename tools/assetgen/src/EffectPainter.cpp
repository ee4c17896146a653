// Flying pieces and flashes: glass shards, smoke puffs, the bomb blast, fireballs, coins, glows.
#include <algorithm>
#include <cmath>

#include "Drawing.h"
#include "PainterRegistry.h"
#include "TextPainter.h"

namespace assetgen {

namespace {

// A glass splinter tumbling in 3D: the polygon turns about a tilted axis and catches light on its face.
Canvas shard(const Recipe& r) {
  int size = r.integer("size", 32);
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  Rgb colour = namedColour(r, "colour", "red");
  Rng rng(r.text("seed", r.text("colour", "x")));
  const int corners = 5;
  double px[corners], py[corners];
  for (int i = 0; i < corners; ++i) {
    double a = i * 2 * kPi / corners + rng.range(-0.3, 0.3);
    double rad = rng.range(0.55, 1.0) * (i % 2 ? 0.7 : 1.0);
    px[i] = rad * std::cos(a);
    py[i] = rad * std::sin(a) * 0.6;
  }
  double turn = r.phase() * 2 * kPi;  // one full tumble over the series, so the loop is seamless
  double spin = turn, tilt = std::sin(turn) * 0.6 + 0.6;
  double facing = std::cos(turn);  // how much the face points at the viewer
  double half = size * 0.42;
  cairo_new_path(cr);
  for (int i = 0; i < corners; ++i) {
    double x = px[i] * std::max(0.18, std::fabs(facing)), y = py[i];
    double xr = x * std::cos(spin) - y * std::sin(spin), yr = x * std::sin(spin) + y * std::cos(spin);
    cairo_line_to(cr, size / 2.0 + xr * half, size / 2.0 + yr * half * (0.7 + 0.3 * tilt));
  }
  cairo_close_path(cr);
  double light = 0.5 + 0.5 * facing;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, size, size);
  addStop(p, 0, lighten(colour, 0.35 + 0.5 * light));
  addStop(p, 0.6, colour);
  addStop(p, 1, darken(colour, 0.3));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.2);
  setColour(cr, lighten(colour, 0.7), 0.9);
  cairo_stroke(cr);
  glowDisc(cr, size * 0.42, size * 0.42, size * 0.18 * (0.4 + light), {1, 1, 1}, 0.7 * light);
  return c;
}

// Smoke puff: soft lobes growing and thinning over the series.
Canvas puff(const Recipe& r) {
  int size = r.integer("size", 48);
  Canvas c(size, size);
  double t = r.phase();
  Rng rng("puff" + std::to_string(size));
  double grow = 0.35 + 0.65 * std::sqrt(t), alpha = 0.9 * (1 - t * t);
  Rgb tone = namedColour(r, "colour", "white");
  for (int i = 0; i < 6; ++i) {
    double a = i * kPi / 3 + rng.range(0, 0.5), d = size * 0.18 * grow;
    glowDisc(c.cr(), size / 2.0 + d * std::cos(a), size / 2.0 + d * std::sin(a), size * 0.28 * grow, tone,
             alpha * 0.8);
  }
  return c;
}

// Bomb blast: white core, orange fireball, a ring of shock and sparks; then it burns out.
Canvas explosion(const Recipe& r) {
  int size = r.integer("size", 140);
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  double t = r.phase(), cx = size / 2.0, radius = size * (0.18 + 0.32 * std::sqrt(t));
  double fade = 1 - t * 0.85;
  glowDisc(cr, cx, cx, radius * 1.3, {1, 0.35, 0.05}, 0.8 * fade);
  glowDisc(cr, cx, cx, radius, {1, 0.75, 0.2}, fade);
  glowDisc(cr, cx, cx, radius * 0.55 * (1 - t), {1, 1, 0.9}, 1);
  cairo_arc(cr, cx, cx, radius * 1.25, 0, 2 * kPi);
  cairo_set_line_width(cr, 4 * (1 - t) + 0.5);
  setColour(cr, {1, 0.95, 0.7}, 0.7 * (1 - t));
  cairo_stroke(cr);
  Rng rng("blast");
  for (int i = 0; i < 14; ++i) {
    double a = rng.range(0, 2 * kPi), d = radius * rng.range(0.9, 1.5);
    glowDisc(cr, cx + d * std::cos(a), cx + d * std::sin(a), 5 * fade + 1, {1, 0.9, 0.5}, fade);
  }
  return c;
}

// Fireball carrying a hit to the boss: a glowing orb of the brick's colour.
Canvas fireball(const Recipe& r) {
  Canvas c(56, 56);
  Rgb colour = namedColour(r, "colour", "red");
  glowDisc(c.cr(), 28, 28, 27, colour, 0.9);
  glowDisc(c.cr(), 28, 28, 16, lighten(colour, 0.5), 1);
  glowDisc(c.cr(), 25, 25, 8, {1, 1, 1}, 1);
  return c;
}

void coinFace(cairo_t* cr, double cx, double cy, double rx, double ry) {
  ellipsePath(cr, cx, cy, std::max(0.06, rx), ry, 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
  addStop(p, 0, {1, 0.95, 0.55});
  addStop(p, 0.5, {1, 0.76, 0.16});
  addStop(p, 1, {0.75, 0.45, 0.05});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.6, 0.35, 0.02});
  cairo_stroke(cr);
  if (rx > ry * 0.35) {
    // A star stamped in the middle, squeezed with the face.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx / ry, 1);
    starPath(cr, 0, 0, ry * 0.5, ry * 0.22, 5);
    cairo_restore(cr);
    setColour(cr, {1, 0.97, 0.75}, 0.9);
    cairo_fill(cr);
  }
}

Canvas coin(const Recipe& r) {
  Canvas c(48, 48);
  double turn = r.last > r.first ? r.phase() * kPi * (r.last - r.first) / (r.last - r.first + 1.0) : 0;
  double rx = 20 * std::fabs(std::cos(turn));
  coinFace(c.cr(), 24, 24, rx, 20);
  return c;
}

Canvas plusText(const Recipe& r) {
  std::string text = r.text("text", "+10");
  Canvas c(r.integer("w", 90), r.integer("h", 48));
  TextStyle style;
  style.size = r.number("size", 34);
  style.fill = namedColour(r, "colour", "gold");
  style.outline = darken(style.fill, 0.65);
  style.outlineWidth = 2.5;
  paintText(c.cr(), text, c.width() / 2.0, c.height() * 0.76, style);
  return c;
}

// Additive horizontal flash over a cleared row.
Canvas stripe(const Recipe& r) {
  Canvas c(r.integer("w", 640), r.integer("h", 50));
  Rgb colour = namedColour(r, "colour", "gold");
  cairo_pattern_t* h = cairo_pattern_create_linear(0, 0, c.width(), 0);
  addStop(h, 0, colour, 0);
  addStop(h, 0.5, lighten(colour, 0.6), 0.95);
  addStop(h, 1, colour, 0);
  cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, c.height());
  addStop(v, 0, {0, 0, 0}, 0);
  addStop(v, 0.5, {0, 0, 0}, 1);
  addStop(v, 1, {0, 0, 0}, 0);
  cairo_set_source(c.cr(), h);
  cairo_mask(c.cr(), v);
  cairo_pattern_destroy(h);
  cairo_pattern_destroy(v);
  return c;
}

// The launcher beam under a lifted group: brightest at the bottom, fading upward.
Canvas beam(const Recipe& r) {
  Canvas c(r.integer("w", 100), r.integer("h", 110));
  Rgb colour = namedColour(r, "colour", "teal");
  cairo_pattern_t* v = cairo_pattern_create_linear(0, c.height(), 0, 0);
  addStop(v, 0, lighten(colour, 0.5), 0.95);
  addStop(v, 1, colour, 0);
  cairo_pattern_t* h = cairo_pattern_create_linear(0, 0, c.width(), 0);
  addStop(h, 0, {0, 0, 0}, 0);
  addStop(h, 0.5, {0, 0, 0}, 1);
  addStop(h, 1, {0, 0, 0}, 0);
  cairo_set_source(c.cr(), v);
  cairo_mask(c.cr(), h);
  cairo_pattern_destroy(v);
  cairo_pattern_destroy(h);
  glowDisc(c.cr(), c.width() / 2.0, c.height() - 8, 24, {1, 1, 1}, 0.8);
  return c;
}

// Plain soft glow: lightning flashes, star splashes, particle sprites.
Canvas glow(const Recipe& r) {
  Canvas c(r.integer("w", 64), r.integer("h", 64));
  Rgb colour = namedColour(r, "colour", "white");
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  cairo_save(c.cr());
  cairo_translate(c.cr(), cx, cy);
  cairo_scale(c.cr(), cx / std::max(cx, cy), cy / std::max(cx, cy));
  glowDisc(c.cr(), 0, 0, std::max(cx, cy), colour, r.number("alpha", 1));
  cairo_restore(c.cr());
  int rays = r.integer("rays", 0);
  if (rays > 0) {
    starPath(c.cr(), cx, cy, std::min(cx, cy) * 0.95, std::min(cx, cy) * 0.2, rays);
    setColour(c.cr(), lighten(colour, 0.6), 0.55);
    cairo_fill(c.cr());
  }
  return c;
}

// A square glass chip for the emitters that the engine tints.
Canvas chip(const Recipe& r) {
  int size = r.integer("size", 32);
  Canvas c(size, size);
  glowDisc(c.cr(), size / 2.0, size / 2.0, size / 2.0, {1, 1, 1}, 0.6);
  cairo_save(c.cr());
  cairo_translate(c.cr(), size / 2.0, size / 2.0);
  cairo_rotate(c.cr(), kPi / 4);
  roundedRect(c.cr(), -size * 0.2, -size * 0.2, size * 0.4, size * 0.4, 2);
  cairo_restore(c.cr());
  setColour(c.cr(), {1, 1, 1}, 0.95);
  cairo_fill(c.cr());
  return c;
}

}  // namespace

void addEffectPainters(PictureRegistry& r) {
  r.add("shard", shard);
  r.add("puff", puff);
  r.add("explosion", explosion);
  r.add("fireball", fireball);
  r.add("coin", coin);
  r.add("plus_text", plusText);
  r.add("stripe", stripe);
  r.add("beam", beam);
  r.add("glow", glow);
  r.add("chip", chip);
}

}  // namespace assetgen
