// The hero: a warm, round, big-eared fox cub who lives in the flask on ordinary levels.
#include <cmath>

#include "CharacterPose.h"
#include "Drawing.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace {

const Rgb kFur{1.0, 0.58, 0.18}, kBelly{1.0, 0.90, 0.72}, kInk{0.35, 0.16, 0.05};

// Frame number within its animation -> pose.
Pose heroPose(const Recipe& r) {
  // The idle move keeps the default pose; the other moves change only the fields they need.
  Pose p;
  std::string move = r.text("move", "idle");
  double t = r.phase();
  // Over t from 0 to 1 this climbs from 0 to 1 at the middle and falls back, so blink and jump end
  // as they began.
  double wave = std::sin(t * kPi);
  if (move == "idle") {
  } else if (move == "blink") {
    p.eyeOpen = 1 - wave;
  } else if (move == "ears") {
    p.earTilt = 0.35 * std::sin(t * 4 * kPi);
  } else if (move == "jump") {
    p.rise = 34 * wave;
    // Wide and low near take-off and landing, slightly stretched in between.
    p.squash = t < 0.12 || t > 0.88 ? 1.12 : 0.94;
    p.leftArm = p.rightArm = 2.2 * wave;
  } else if (move == "waves") {
    p.rightArm = 2.3 + 0.45 * std::sin(t * 6 * kPi);
    p.lean = 2 * std::sin(t * 6 * kPi);
  } else if (move == "sad") {
    // Mood slides from 0.4 at t = 0 down to -1, reached at about t = 0.47 and held there by the
    // min.
    p.mood = 1 - 2 * std::min(1.0, t * 1.5 + 0.3);
    p.earTilt = -0.5 * (0.4 + 0.6 * t);
    p.eyeOpen = 0.55;
    p.squash = 1.03;
  } else {
    r.fail("unknown hero move '" + move + "'");
  }
  return p;
}

void ear(cairo_t* cr, double side, double tilt) {
  cairo_save(cr);
  cairo_translate(cr, side * 20, -58);
  // Multiplying by side mirrors the angle. A positive tilt brings the ears upright, a negative one
  // lowers them outwards: the end of the sad move has -0.5, giving 0.85 radians.
  cairo_rotate(cr, side * (0.35 - tilt));
  cairo_move_to(cr, -11, 6);
  cairo_line_to(cr, 0, -30);
  cairo_line_to(cr, 11, 6);
  cairo_close_path(cr);
  setColour(cr, kFur);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.2);
  setColour(cr, kInk);
  cairo_stroke(cr);
  cairo_move_to(cr, -5, 2);
  cairo_line_to(cr, 0, -20);
  cairo_line_to(cr, 5, 2);
  setColour(cr, {1, 0.72, 0.72});
  cairo_fill(cr);
  cairo_restore(cr);
}

void arm(cairo_t* cr, double side, double lift) {
  cairo_save(cr);
  cairo_translate(cr, side * 28, -30);
  // Turns about the shoulder, with lift in radians; 0 leaves the arm hanging.
  cairo_rotate(cr, side * lift);
  ellipsePath(cr, side * 4, 12, 0.55, 1, 12);
  inkedFill(cr, darken(kFur, 0.08), kInk);
  cairo_restore(cr);
}

Canvas hero(const Recipe& r) {
  Canvas c(kCharacterW, kCharacterH);
  cairo_t* cr = c.cr();
  Pose p = heroPose(r);
  // The figure is drawn into a group so that the fade applies to it once, as a whole; fading each
  // part would let the ones behind show through.
  cairo_push_group(cr);
  // The origin moves to the feet, so body coordinates are negative going up and squashing keeps
  // the feet planted.
  cairo_translate(cr, kCharacterW / 2.0 + p.lean, kFeetY);
  // Height shrinks as width grows, which keeps the area constant. The rise comes after the scale
  // and is stretched by it: 34 at squash 0.94 lifts about 36 pixels.
  cairo_scale(cr, p.squash, 1 / p.squash);
  cairo_translate(cr, 0, -p.rise);
  // Feet, tail, ears and arms behind the body.
  for (double side : {-1.0, 1.0}) {
    ellipsePath(cr, side * 14, -4, 1.4, 0.8, 7);
    inkedFill(cr, darken(kFur, 0.15), kInk);
  }
  ear(cr, -1, p.earTilt);
  ear(cr, 1, p.earTilt);
  arm(cr, -1, p.leftArm);
  arm(cr, 1, p.rightArm);
  // Body: one round blob, lighter belly.
  ellipsePath(cr, 0, -38, 1, 1.04, 35);
  cairo_pattern_t* fur = cairo_pattern_create_radial(-10, -55, 5, 0, -38, 42);
  addStop(fur, 0, lighten(kFur, 0.35));
  addStop(fur, 1, darken(kFur, 0.1));
  cairo_set_source(cr, fur);
  // Keeps the path for the ink outline stroked below.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fur);
  cairo_set_line_width(cr, 2.6);
  setColour(cr, kInk);
  cairo_stroke(cr);
  ellipsePath(cr, 0, -22, 1.2, 1, 17);
  setColour(cr, kBelly);
  cairo_fill(cr);
  // Face.
  paintEye(cr, -13, -47, 9, p.eyeOpen, {0.35, 0.22, 0.08}, false);
  paintEye(cr, 13, -47, 9, p.eyeOpen, {0.35, 0.22, 0.08}, false);
  for (double side : {-1.0, 1.0}) glowDisc(cr, side * 24, -34, 7, {1, 0.4, 0.45}, 0.6);
  cairo_arc(cr, 0, -36, 3.2, 0, 2 * kPi);
  setColour(cr, kInk);
  cairo_fill(cr);
  double m = p.mood;
  // With y pointing down, mood 1 puts the curve's middle below its ends for a smile. Mood -1
  // lowers the ends to -26 and lifts the control points to -35 for a frown.
  cairo_move_to(cr, -8, -29 + (m < 0 ? 3 : 0));
  cairo_curve_to(cr, -4, -29 + 6 * m, 4, -29 + 6 * m, 8, -29 + (m < 0 ? 3 : 0));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, p.fade);
  return c;
}

}  // namespace

void addHeroPainters(PictureRegistry& r) {
  r.add("hero", hero);
}

}  // namespace assetgen
