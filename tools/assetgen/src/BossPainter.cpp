// The boss: a horned, grinning violet blob who sits in the flask on boss levels.
#include <cmath>
#include <tuple>

#include "CharacterPose.h"
#include "Drawing.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace {

const Rgb kSkin{0.55, 0.25, 0.80}, kInk{0.16, 0.04, 0.22};

Pose bossPose(const Recipe& r) {
  Pose p;
  p.mood = 1;
  std::string move = r.text("move", "idle");
  double t = r.phase(), hump = std::sin(t * kPi);
  if (move == "idle") {
  } else if (move == "blink") {
    p.eyeOpen = 1 - hump;
  } else if (move == "drop_left" || move == "drop_right") {
    // Wind up, then fling the ice over the shoulder.
    double swing = t < 0.6 ? t / 0.6 * 2.6 : 2.6 - (t - 0.6) / 0.4 * 2.0;
    (move == "drop_left" ? p.leftArm : p.rightArm) = swing;
    p.lean = (move == "drop_left" ? -4 : 4) * hump;
    p.mood = 1;
  } else if (move == "kick") {
    p.squash = 1 + 0.15 * hump;
    p.eyeOpen = 1 - 0.7 * hump;
    p.mood = -0.6 * hump;
    p.lean = 3 * std::sin(t * 4 * kPi);
  } else if (move == "shake") {
    p.lean = 6 * std::sin(t * 6 * kPi);
    p.squash = 1 + 0.05 * std::sin(t * 12 * kPi);
    p.mood = 1;
    p.leftArm = p.rightArm = 0.8 + 0.4 * std::sin(t * 6 * kPi);
  } else if (move == "death") {
    // Frames 1..4 reel from the blow; 5..12 loop dazed with stars circling.
    p.dizzy = true;
    p.mood = -1;
    p.spin = t * 2 * kPi * 2;
    p.squash = r.index <= 4 ? 1.0 + 0.08 * (r.index % 2) : 1.0 + 0.04 * std::sin(t * 4 * kPi);
    p.leftArm = p.rightArm = r.index <= 4 ? 2.4 : 0.3;
  } else {
    r.fail("unknown boss move '" + move + "'");
  }
  return p;
}

void horn(cairo_t* cr, double side) {
  cairo_move_to(cr, side * 16, -70);
  cairo_curve_to(cr, side * 22, -88, side * 34, -96, side * 40, -98);
  cairo_curve_to(cr, side * 34, -86, side * 32, -76, side * 30, -64);
  cairo_close_path(cr);
  inkedFill(cr, {1, 0.93, 0.75}, kInk);
}

void claw(cairo_t* cr, double side, double lift) {
  cairo_save(cr);
  cairo_translate(cr, side * 33, -34);
  cairo_rotate(cr, side * lift);
  ellipsePath(cr, side * 3, 14, 0.6, 1, 14);
  inkedFill(cr, darken(kSkin, 0.1), kInk);
  cairo_restore(cr);
}

Canvas boss(const Recipe& r) {
  Canvas c(kCharacterW, kCharacterH);
  cairo_t* cr = c.cr();
  Pose p = bossPose(r);
  // The boss node sits 5 units below the hero's, so its feet are drawn 5 units higher to share the floor.
  cairo_translate(cr, kCharacterW / 2.0 + p.lean, kFeetY - 5);
  cairo_scale(cr, p.squash, 1 / p.squash);
  horn(cr, -1);
  horn(cr, 1);
  claw(cr, -1, p.leftArm);
  claw(cr, 1, p.rightArm);
  // Pear-shaped body.
  cairo_move_to(cr, 0, -78);
  cairo_curve_to(cr, 30, -78, 44, -40, 42, -16);
  cairo_curve_to(cr, 40, 2, 20, 2, 0, 2);
  cairo_curve_to(cr, -20, 2, -40, 2, -42, -16);
  cairo_curve_to(cr, -44, -40, -30, -78, 0, -78);
  cairo_close_path(cr);
  cairo_pattern_t* skin = cairo_pattern_create_radial(-12, -60, 5, 0, -38, 55);
  addStop(skin, 0, lighten(kSkin, 0.4));
  addStop(skin, 1, darken(kSkin, 0.2));
  cairo_set_source(cr, skin);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(skin);
  cairo_set_line_width(cr, 2.6);
  setColour(cr, kInk);
  cairo_stroke(cr);
  // Spots.
  for (auto [x, y, rad] : {std::tuple{-26.0, -24.0, 4.0}, {28.0, -30.0, 3.0}, {22.0, -12.0, 2.5}}) {
    cairo_arc(cr, x, y, rad, 0, 2 * kPi);
    setColour(cr, darken(kSkin, 0.3), 0.6);
    cairo_fill(cr);
  }
  // Angry brows over big eyes.
  paintEye(cr, -13, -50, 10, p.eyeOpen, {0.9, 0.8, 0.1}, p.dizzy);
  paintEye(cr, 13, -50, 10, p.eyeOpen, {0.9, 0.8, 0.1}, p.dizzy);
  if (!p.dizzy) {
    cairo_move_to(cr, -24, -66);
    cairo_line_to(cr, -4, -60);
    cairo_move_to(cr, 24, -66);
    cairo_line_to(cr, 4, -60);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kInk);
    cairo_stroke(cr);
  }
  // Toothy grin, corners up and a deep lower lip so it reads as a grin even at thumbnail size; a negative
  // mood turns it into a frown.
  double m = p.mood;
  const double cornerY = -32 - 3 * m, lipY = -28 + 18 * m, upperY = -30 + 5 * m;
  cairo_move_to(cr, -22, cornerY);
  cairo_curve_to(cr, -12, lipY, 12, lipY, 22, cornerY);
  cairo_curve_to(cr, 10, upperY, -10, upperY, -22, cornerY);
  cairo_close_path(cr);
  setColour(cr, {0.35, 0.02, 0.12});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  setColour(cr, kInk);
  cairo_stroke(cr);
  if (m > 0) {
    // Two fangs hang from the upper lip.
    for (double x : {-9.0, 9.0}) {
      const double top = 0.44 * cornerY + 0.56 * upperY;  // the upper lip near x = 9
      cairo_move_to(cr, x - 4, top);
      cairo_line_to(cr, x, top + 9 * m);
      cairo_line_to(cr, x + 4, top);
      cairo_close_path(cr);
    }
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
    // Cheek creases at the raised corners.
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, side * 21, cornerY - 4 * m);
      cairo_curve_to(cr, side * 25, cornerY - 1 * m, side * 25, cornerY + 2 * m, side * 22, cornerY + 4 * m);
    }
    cairo_set_line_width(cr, 2);
    setColour(cr, kInk);
    cairo_stroke(cr);
  }
  if (p.dizzy) paintDizzyStars(cr, 0, -92, p.spin);
  return c;
}

}  // namespace

void addBossPainters(PictureRegistry& r) {
  r.add("boss", boss);
}

}  // namespace assetgen
