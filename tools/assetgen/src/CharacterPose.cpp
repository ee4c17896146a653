/*
 * Paints cartoon eyes and a ring of circling stars straight onto the caller's context. An eye
 * takes one of three looks: a cross when dizzy, a lid line when nearly shut, otherwise a full eye
 * squashed by its openness. Colour and line settings stay changed afterwards.
 */
#include "CharacterPose.h"

#include <cmath>

#include "Drawing.h"

namespace assetgen {

void paintEye(cairo_t* cr, double x, double y, double r, double open, Rgb iris, bool dizzy) {
  if (dizzy) {
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {0.1, 0.05, 0.1});
    cairo_move_to(cr, x - r * 0.6, y - r * 0.6);
    cairo_line_to(cr, x + r * 0.6, y + r * 0.6);
    cairo_move_to(cr, x + r * 0.6, y - r * 0.6);
    cairo_line_to(cr, x - r * 0.6, y + r * 0.6);
    cairo_stroke(cr);
    return;
  }
  // Returning early also keeps a zero openness away from the scaling below, which cairo cannot
  // invert.
  if (open < 0.15) {
    cairo_arc(cr, x, y - r * 0.2, r * 0.8, kPi * 0.15, kPi * 0.85);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {0.15, 0.08, 0.05});
    cairo_stroke(cr);
    return;
  }
  ellipsePath(cr, x, y, 1, open, r);
  setColour(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  setColour(cr, {0.15, 0.08, 0.05});
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Iris, pupil and highlight flatten with the white, so they stay in proportion as the lid
  // closes.
  cairo_scale(cr, 1, open);
  cairo_arc(cr, r * 0.12, r * 0.1, r * 0.62, 0, 2 * kPi);
  setColour(cr, iris);
  cairo_fill(cr);
  cairo_arc(cr, r * 0.15, r * 0.12, r * 0.34, 0, 2 * kPi);
  setColour(cr, {0.05, 0.03, 0.05});
  cairo_fill(cr);
  cairo_arc(cr, -r * 0.12, -r * 0.22, r * 0.2, 0, 2 * kPi);
  setColour(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_restore(cr);
}

void paintDizzyStars(cairo_t* cr, double cx, double cy, double spin) {
  for (int i = 0; i < 3; ++i) {
    double a = spin + i * 2 * kPi / 3;
    // The orbit is 26 wide but 7 high, so it looks like a ring seen nearly edge-on.
    double x = cx + 26 * std::cos(a), y = cy + 7 * std::sin(a);
    starPath(cr, x, y, 6, 2.6, 5, a);
    setColour(cr, {1, 0.9, 0.2});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColour(cr, {0.6, 0.4, 0});
    cairo_stroke(cr);
  }
}

}  // namespace assetgen
