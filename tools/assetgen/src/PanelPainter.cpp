// The level's top panel with the flask window, its overlays, the boss health dial and the platform.
// Panel pieces share one 180-unit-tall canvas so they line up when centred on the same point.
#include <cmath>

#include "Drawing.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace {

constexpr int kPanelH = 180;
constexpr double kBodyBottom = 140;  // the line the bricks hang from
constexpr double kFlaskY = 62, kFlaskR = 50;
constexpr double kTimerY = 117;

void plaque(cairo_t* cr, double x, double y, double w, double h) {
  roundedRect(cr, x, y, w, h, 16);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  addStop(p, 0, {0.10, 0.12, 0.30}, 0.85);
  addStop(p, 1, {0.18, 0.22, 0.48}, 0.85);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.55, 0.65, 1.0}, 0.6);
  cairo_stroke(cr);
}

Canvas fieldUp(const Recipe& r) {
  int w = r.integer("w", 640);
  Canvas c(w, kPanelH);
  cairo_t* cr = c.cr();
  double cx = w / 2.0;
  // Body with a scalloped lower edge and a round window for the flask.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, w, kBodyBottom - 8);
  cairo_curve_to(cr, w - 40, kBodyBottom + 6, 40, kBodyBottom + 6, 0, kBodyBottom - 8);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, kFlaskY, kFlaskR, 0, -2 * kPi);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, kBodyBottom);
  addStop(body, 0, {0.36, 0.42, 0.86});
  addStop(body, 0.6, {0.22, 0.26, 0.62});
  addStop(body, 1, {0.12, 0.14, 0.38});
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, 3);
  setColour(cr, {0.08, 0.08, 0.22});
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Gloss along the top.
  roundedRect(cr, 8, 4, w - 16, 34, 14);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 4, 0, 38);
  addStop(gloss, 0, {1, 1, 1}, 0.45);
  addStop(gloss, 1, {1, 1, 1}, 0.0);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  // Recessed plaques for the score, goals and boss on the left and the moves on the right; the game lays
  // its HUD into these rectangles (level/hud/HudLayout.cpp). The right one stops short of the pause button.
  plaque(cr, cx - 304, 8, 238, 92);
  plaque(cr, cx + 66, 8, 168, 92);
  // Groove of the row timer.
  roundedRect(cr, cx - 290, kTimerY - 9, 580, 18, 9);
  setColour(cr, {0.04, 0.05, 0.14}, 0.9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, {0.6, 0.7, 1.0}, 0.5);
  cairo_stroke(cr);
  return c;
}

// Front lip under the flask window: hides the characters' feet behind the flask stand.
Canvas fieldMask(const Recipe&) {
  Canvas c(640, kPanelH);
  cairo_t* cr = c.cr();
  double cx = 320;
  cairo_move_to(cr, cx - 70, kFlaskY + 38);
  cairo_curve_to(cr, cx - 40, kFlaskY + 56, cx + 40, kFlaskY + 56, cx + 70, kFlaskY + 38);
  cairo_line_to(cr, cx + 78, kTimerY - 6);
  cairo_line_to(cr, cx - 78, kTimerY - 6);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kFlaskY + 38, 0, kTimerY);
  addStop(p, 0, {0.30, 0.34, 0.78});
  addStop(p, 1, {0.14, 0.16, 0.42});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.08, 0.08, 0.22});
  cairo_stroke(cr);
  return c;
}

// Glass flask in front of the characters: a rim, reflections and a neck.
Canvas flask(const Recipe&) {
  Canvas c(640, kPanelH);
  cairo_t* cr = c.cr();
  double cx = 320;
  cairo_arc(cr, cx, kFlaskY, kFlaskR, 0, 2 * kPi);
  cairo_set_line_width(cr, 6);
  setColour(cr, {0.75, 0.88, 1.0}, 0.9);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.15, 0.2, 0.45});
  cairo_stroke(cr);
  cairo_arc(cr, cx, kFlaskY, kFlaskR - 3, 0, 2 * kPi);
  setColour(cr, {0.75, 0.9, 1.0}, 0.10);
  cairo_fill(cr);
  // Reflections: a curved streak and a dot.
  cairo_arc(cr, cx, kFlaskY, kFlaskR - 10, kPi * 1.05, kPi * 1.45);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, {1, 1, 1}, 0.55);
  cairo_stroke(cr);
  cairo_arc(cr, cx + 28, kFlaskY - 28, 4, 0, 2 * kPi);
  setColour(cr, {1, 1, 1}, 0.7);
  cairo_fill(cr);
  roundedRect(cr, cx - 16, 0, 32, kFlaskY - kFlaskR + 6, 4);
  setColour(cr, {0.75, 0.88, 1.0}, 0.55);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.15, 0.2, 0.45});
  cairo_stroke(cr);
  return c;
}

// White disc behind the boss; the game tints it black and flashes it red on hits.
Canvas blackHole(const Recipe&) {
  Canvas c(640, kPanelH);
  glowDisc(c.cr(), 320, kFlaskY, kFlaskR + 6, {1, 1, 1}, 1);
  cairo_arc(c.cr(), 320, kFlaskY, kFlaskR - 4, 0, 2 * kPi);
  setColour(c.cr(), {1, 1, 1}, 0.9);
  cairo_fill(c.cr());
  return c;
}

// Frame of the boss health dial, its centre 36 units in from the left, with a caption plate to its right.
Canvas lifeScale(const Recipe&) {
  Canvas c(168, 72);
  cairo_t* cr = c.cr();
  double x = 36, y = 36;
  roundedRect(cr, x, y - 20, 130, 40, 20);
  setColour(cr, {0.1, 0.1, 0.3}, 0.7);
  cairo_fill(cr);
  cairo_arc(cr, x, y, 32, 0, 2 * kPi);
  cairo_set_line_width(cr, 6);
  setColour(cr, {0.9, 0.75, 0.3});
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, {0.4, 0.25, 0.05});
  cairo_stroke(cr);
  return c;
}

Canvas dialFill(const Recipe& r) {
  int size = r.integer("size", 58);
  Canvas c(size, size);
  double cx = size / 2.0;
  shadedDisc(c.cr(), cx, cx, cx - 1, {cx * 0.7, cx * 0.6, 2}, cx, {1, 0.6, 0.55}, {0.75, 0.05, 0.1});
  return c;
}

// Light bar the game tints and stretches (the row timer).
Canvas barFill(const Recipe& r) {
  Canvas c(r.integer("w", 32), r.integer("h", 14));
  roundedRect(c.cr(), 0, 0, c.width(), c.height(), c.height() / 2.0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.height());
  addStop(p, 0, {1, 1, 1});
  addStop(p, 1, {0.7, 0.7, 0.7});
  cairo_set_source(c.cr(), p);
  cairo_fill(c.cr());
  cairo_pattern_destroy(p);
  return c;
}

// The player's line under the board; the glow version warns that a column is nearly full.
Canvas platform(const Recipe& r) {
  bool warning = r.has("warning");
  Canvas c(640, warning ? 70 : 40);
  cairo_t* cr = c.cr();
  if (warning) {
    softGlow(c, {1, 0.15, 0.1}, 1, 16, [](cairo_t* g) { roundedRect(g, 12, 22, 616, 26, 13); });
    return c;
  }
  roundedRect(cr, 4, 8, 632, 22, 11);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 8, 0, 30);
  addStop(p, 0, {0.75, 0.85, 1.0});
  addStop(p, 0.5, {0.30, 0.40, 0.85});
  addStop(p, 1, {0.12, 0.14, 0.40});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.06, 0.06, 0.2});
  cairo_stroke(cr);
  roundedRect(cr, 14, 10, 612, 6, 3);
  setColour(cr, {1, 1, 1}, 0.55);
  cairo_fill(cr);
  return c;
}

}  // namespace

void addPanelPainters(PictureRegistry& r) {
  r.add("field_up", fieldUp);
  r.add("field_mask", fieldMask);
  r.add("flask", flask);
  r.add("black_hole", blackHole);
  r.add("life_scale", lifeScale);
  r.add("dial_fill", dialFill);
  r.add("bar_fill", barFill);
  r.add("platform", platform);
}

}  // namespace assetgen
