/*
 * Draws small pictograms with cairo, chosen by name. paintIcon sets up a round pen scaled to the
 * icon, then walks a chain of name tests and either draws inline or calls one of the helper
 * shapes. The helpers lean on that pen and on the source colour the caller has set. Coordinates
 * are fractions of s around a centre, with y growing downward, so an icon scales as a whole. A
 * name that no branch matches fails the recipe.
 */
#include "Icons.h"

#include <cmath>

#include "Drawing.h"
#include "Recipe.h"

namespace assetgen {

namespace {

// The two waves are arcs around the cone's right edge, opening about 46 degrees (0.8 radians)
// above and below the horizontal. Each shape is filled or stroked before the next begins, because
// cairo would otherwise join an arc to the current point with a straight line.
void speaker(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - 0.4 * s, cy - 0.14 * s);
  cairo_line_to(cr, cx - 0.2 * s, cy - 0.14 * s);
  cairo_line_to(cr, cx + 0.05 * s, cy - 0.38 * s);
  cairo_line_to(cr, cx + 0.05 * s, cy + 0.38 * s);
  cairo_line_to(cr, cx - 0.2 * s, cy + 0.14 * s);
  cairo_line_to(cr, cx - 0.4 * s, cy + 0.14 * s);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_arc(cr, cx + 0.05 * s, cy, 0.22 * s, -0.8, 0.8);
  cairo_stroke(cr);
  cairo_arc(cr, cx + 0.05 * s, cy, 0.38 * s, -0.8, 0.8);
  cairo_stroke(cr);
}

// Each stem stands 0.12 s right of its head's centre: -0.22 + 0.12 = -0.1 and 0.26 + 0.12 = 0.38.
// Stems and beam are one open line, so the round joins shape the corners.
void note(cairo_t* cr, double cx, double cy, double s) {
  for (double x : {-0.22, 0.26}) {
    ellipsePath(cr, cx + x * s, cy + 0.26 * s, 1.3, 1, 0.1 * s);
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - 0.1 * s, cy + 0.26 * s);
  cairo_line_to(cr, cx - 0.1 * s, cy - 0.34 * s);
  cairo_line_to(cr, cx + 0.38 * s, cy - 0.42 * s);
  cairo_line_to(cr, cx + 0.38 * s, cy + 0.2 * s);
  cairo_stroke(cr);
}

// Always red, whatever colour the caller chose; save and restore keep that colour and the pen
// width from leaking into later drawing.
void slash(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
  cairo_set_line_width(cr, 0.1 * s);
  cairo_move_to(cr, cx - 0.4 * s, cy - 0.4 * s);
  cairo_line_to(cr, cx + 0.4 * s, cy + 0.4 * s);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void person(cairo_t* cr, double cx, double cy, double s) {
  cairo_arc(cr, cx, cy - 0.18 * s, 0.16 * s, 0, 2 * kPi);
  cairo_fill(cr);
  // With y pointing down, pi to 2 pi runs over the top, and the fill closes it with a straight
  // base. The shoulders peak at 0.38 - 0.3 = 0.08 s and the head ends at -0.02 s, which leaves a
  // gap of 0.1 s as the neck.
  cairo_arc(cr, cx, cy + 0.38 * s, 0.3 * s, kPi, 2 * kPi);
  cairo_fill(cr);
}

// Points right at angle 0, and a positive angle turns it clockwise on screen. (x, y) is the pivot
// between base and tip, not the tip, which lies 0.16 s ahead of it.
void arrowHead(cairo_t* cr, double x, double y, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0.16 * s, 0);
  cairo_line_to(cr, -0.12 * s, -0.16 * s);
  cairo_line_to(cr, -0.12 * s, 0.16 * s);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void gear(cairo_t* cr, double cx, double cy, double s) {
  starPath(cr, cx, cy, 0.42 * s, 0.3 * s, 8);
  cairo_fill(cr);
  cairo_save(cr);
  // CLEAR erases instead of painting, so the hub becomes transparent, together with anything drawn
  // there earlier on the same target. The restore below brings the normal operator back.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, cx, cy, 0.13 * s, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void paintIcon(cairo_t* cr, const Recipe& r, const std::string& icon, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_set_line_width(cr, 0.09 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // An empty branch, so that a recipe can ask for no icon without reaching the failure at the end.
  if (icon == "none") {
  } else if (icon == "play") {
    trianglePath(cr, cx, cy, s * 0.7);
    cairo_fill(cr);
  } else if (icon == "next") {
    cairo_move_to(cr, cx - 0.3 * s, cy);
    cairo_line_to(cr, cx + 0.18 * s, cy);
    cairo_stroke(cr);
    // At scale 1.4 the tip reaches 0.18 + 0.16 * 1.4 = 0.404 s, while the base overlaps the end of
    // the shaft.
    arrowHead(cr, cx + 0.18 * s, cy, s * 1.4, 0);
  } else if (icon == "replay") {
    // Sweeps from -54 to 261 degrees, 315 in total, and leaves a 45 degree gap at the top.
    cairo_arc(cr, cx, cy, 0.3 * s, -kPi * 0.3, kPi * 1.45);
    cairo_stroke(cr);
    // The head sits at the arc's starting point; its 36 degrees are the tangent there, -54 + 90.
    // Changing the start angle means changing all three places.
    arrowHead(cr, cx + 0.3 * s * std::cos(-kPi * 0.3), cy + 0.3 * s * std::sin(-kPi * 0.3), s * 1.2,
              kPi * 0.2);
  } else if (icon == "menu") {
    for (double y : {-0.22, 0.0, 0.22}) {
      cairo_move_to(cr, cx - 0.3 * s, cy + y * s);
      cairo_line_to(cr, cx + 0.3 * s, cy + y * s);
    }
    cairo_stroke(cr);
  } else if (icon == "close") {
    cairo_set_line_width(cr, 0.14 * s);
    cairo_move_to(cr, cx - 0.25 * s, cy - 0.25 * s);
    cairo_line_to(cr, cx + 0.25 * s, cy + 0.25 * s);
    cairo_move_to(cr, cx + 0.25 * s, cy - 0.25 * s);
    cairo_line_to(cr, cx - 0.25 * s, cy + 0.25 * s);
    cairo_stroke(cr);
  } else if (icon == "plus" || icon == "open") {
    cairo_set_line_width(cr, 0.14 * s);
    cairo_move_to(cr, cx - 0.28 * s, cy);
    cairo_line_to(cr, cx + 0.28 * s, cy);
    cairo_move_to(cr, cx, cy - 0.28 * s);
    cairo_line_to(cr, cx, cy + 0.28 * s);
    cairo_stroke(cr);
  } else if (icon == "music" || icon == "music_off") {
    note(cr, cx, cy, s);
    // Drawn after the symbol so that the bar lies on top of it.
    if (icon == "music_off") slash(cr, cx, cy, s);
  } else if (icon == "fx" || icon == "fx_off") {
    speaker(cr, cx, cy, s);
    if (icon == "fx_off") slash(cr, cx, cy, s);
  } else if (icon == "info") {
    cairo_arc(cr, cx, cy - 0.28 * s, 0.07 * s, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.13 * s);
    cairo_move_to(cr, cx, cy - 0.08 * s);
    cairo_line_to(cr, cx, cy + 0.32 * s);
    cairo_stroke(cr);
  } else if (icon == "friends") {
    // The second figure is larger, lower and partly over the first; with one shared colour the two
    // merge into a group.
    person(cr, cx - 0.16 * s, cy - 0.02 * s, s * 0.8);
    person(cr, cx + 0.18 * s, cy + 0.04 * s, s * 0.9);
  } else if (icon == "invite") {
    person(cr, cx - 0.1 * s, cy, s);
    cairo_move_to(cr, cx + 0.22 * s, cy - 0.1 * s);
    cairo_line_to(cr, cx + 0.46 * s, cy - 0.1 * s);
    cairo_move_to(cr, cx + 0.34 * s, cy - 0.22 * s);
    cairo_line_to(cr, cx + 0.34 * s, cy + 0.02 * s);
    cairo_stroke(cr);
  } else if (icon == "share") {
    roundedRect(cr, cx - 0.36 * s, cy - 0.3 * s, 0.72 * s, 0.46 * s, 0.14 * s);
    cairo_move_to(cr, cx - 0.12 * s, cy + 0.14 * s);
    cairo_line_to(cr, cx - 0.22 * s, cy + 0.36 * s);
    cairo_line_to(cr, cx + 0.06 * s, cy + 0.14 * s);
    cairo_fill(cr);
  } else if (icon == "gear") {
    gear(cr, cx, cy, s);
  } else if (icon == "check") {
    cairo_set_line_width(cr, 0.16 * s);
    cairo_move_to(cr, cx - 0.3 * s, cy);
    cairo_line_to(cr, cx - 0.08 * s, cy + 0.24 * s);
    cairo_line_to(cr, cx + 0.34 * s, cy - 0.26 * s);
    cairo_stroke(cr);
  } else if (icon == "arrow") {
    // The scale of 2.4 makes the head fill the icon by itself, from -0.288 s to 0.384 s.
    arrowHead(cr, cx, cy, s * 2.4, 0);
  } else if (icon == "wifi") {
    for (double rad : {0.14, 0.28, 0.42}) {
      // -135 to -45 degrees is the quarter circle above the dot. Stroking inside the loop keeps
      // the three arcs from being linked by lines.
      cairo_arc(cr, cx, cy + 0.28 * s, rad * s, -kPi * 0.75, -kPi * 0.25);
      cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy + 0.28 * s, 0.05 * s, 0, 2 * kPi);
    cairo_fill(cr);
  } else if (icon == "spinner") {
    cairo_set_line_width(cr, 0.12 * s);
    cairo_arc(cr, cx, cy, 0.36 * s, 0, kPi * 1.5);
    cairo_stroke(cr);
  } else {
    r.fail("unknown icon '" + icon + "'");
  }
  cairo_restore(cr);
}

}  // namespace assetgen
