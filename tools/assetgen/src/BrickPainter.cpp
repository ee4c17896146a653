// Glass bricks (80x50 design units), their glows, the special kinds and the freeze overlay.
#include <cmath>

#include "Drawing.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace {

// The painters below also use literal positions that fit this size, such as the ice facets, the
// crack area and the bolt's gradient, so a new size means changing those too.
constexpr int kBrickW = 80, kBrickH = 50;
constexpr double kRadius = 11;

// Each colour carries its own silhouette so the board reads without colour vision.
void symbolPath(cairo_t* cr, const Recipe& r, double cx, double cy, double s) {
  // Adds a path and leaves filling or stroking to the caller. A recipe without a colour gets the
  // heart; a name outside these five goes to r.fail.
  std::string colour = r.text("colour", "red");
  if (colour == "red")
    heartPath(cr, cx, cy + 1, s);
  else if (colour == "blue")
    dropPath(cr, cx, cy, s);
  else if (colour == "green")
    trianglePath(cr, cx, cy + 1, s);
  else if (colour == "violet")
    starPath(cr, cx, cy + 1, s * 0.55, s * 0.24, 5);
  else if (colour == "yellow")
    diamondPath(cr, cx, cy, s * 1.05);
  else
    r.fail("no symbol for colour '" + colour + "'");
}

// Draws the symbol twice: a dark copy 1.5 lower as a shadow, then the light one over it. The
// gradient runs from 13 to 39, the symbol's size of 26 around cy = 26.
void engravedSymbol(Canvas& c, const Recipe& r, Rgb colour) {
  cairo_t* cr = c.cr();
  double cx = kBrickW / 2.0, cy = kBrickH / 2.0 + 1;
  cairo_save(cr);
  cairo_translate(cr, 0, 1.5);
  symbolPath(cr, r, cx, cy, 26);
  setColour(cr, darken(colour, 0.55), 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  symbolPath(cr, r, cx, cy, 26);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - 13, 0, cy + 13);
  addStop(p, 0, {1, 1, 1}, 0.98);
  addStop(p, 1, lighten(colour, 0.55), 0.95);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.2);
  setColour(cr, darken(colour, 0.3), 0.8);
  cairo_stroke(cr);
}

// The colour name is used twice, by namedColour for the glass and by symbolPath for the mark, so
// it must be known to both.
Canvas brick(const Recipe& r) {
  Canvas c(kBrickW, kBrickH);
  Rgb colour = namedColour(r, "colour", "red");
  glassBody(c.cr(), 1.5, 1.5, kBrickW - 3, kBrickH - 3, kRadius, colour);
  engravedSymbol(c, r, colour);
  return c;
}

// The brick's own mark drawn dark over a glow's bright core: a lifted or breaking group keeps its symbol.
void glowSymbol(Canvas& c, const Recipe& r, Rgb colour) {
  cairo_t* cr = c.cr();
  // Less the glow's padding of 12 this centre is (40, 26), the spot engravedSymbol uses, so the
  // mark stays in place when the glow is centred over the brick.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 1;
  const std::string mark = r.text("symbol", "");
  if (mark == "bolt") {
    boltPath(cr, cx, cy, 38);
  } else if (mark == "bomb") {
    // The same disc and cap as in bomb: 52 - 2 - 12 = 38 and 38 + 2 - 12 = 28 are its centre
    // there. Move both together.
    cairo_arc(cr, cx - 2, cy + 2, 14, 0, 2 * kPi);
    roundedRect(cr, cx + 3, cy - 15, 8, 7, 2);
  } else {
    // Other values, the empty one included, draw the colour's mark, so the recipe's colour must
    // then be one that symbolPath knows.
    symbolPath(cr, r, cx, cy, 26);
  }
  setColour(cr, darken(colour, 0.5), 0.9);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, {1, 1, 1}, 0.9);
  cairo_stroke(cr);
}

// Glow over a breaking brick: a bright core inside a strong halo of the brick's own colour, a little larger
// than the brick. The halo keeps its colour (a light glow vanishes on the pale backgrounds); white glass
// names a tinted halo of its own.
Canvas brickGlow(const Recipe& r) {
  // Room for the halo on all sides, making the canvas 104 x 74 with the brick still in the middle.
  int pad = 12;
  Canvas c(kBrickW + 2 * pad, kBrickH + 2 * pad);
  Rgb colour = namedColour(r, "colour", "white");
  Rgb halo = namedColour(r, "halo", r.text("colour", "white"));
  softGlow(c, halo, 1.0, 12,
           [&](cairo_t* cr) { roundedRect(cr, pad - 3, pad - 3, kBrickW + 6, kBrickH + 6, kRadius + 3); });
  softGlow(c, mix(halo, colour, 0.5), 0.9, 5,
           [&](cairo_t* cr) { roundedRect(cr, pad, pad, kBrickW, kBrickH, kRadius + 1); });
  roundedRect(c.cr(), pad + 2, pad + 2, kBrickW - 4, kBrickH - 4, kRadius);
  cairo_pattern_t* core = cairo_pattern_create_radial(c.width() / 2.0, c.height() / 2.0, 4, c.width() / 2.0,
                                                      c.height() / 2.0, kBrickW * 0.55);
  addStop(core, 0, {1, 1, 1}, 1.0);
  addStop(core, 0.45, lighten(colour, 0.55), 0.95);
  addStop(core, 1, colour, 0.9);
  cairo_set_source(c.cr(), core);
  cairo_fill(c.cr());
  cairo_pattern_destroy(core);
  if (r.has("symbol")) glowSymbol(c, r, colour);
  return c;
}

void frostCrystals(cairo_t* cr, Rng& rng, double progress) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    double x = rng.range(12, kBrickW - 12), y = rng.range(10, kBrickH - 10);
    // Progress changes the length alone, while the random draws stay the same in number and order,
    // so with one seed the crystals keep their places from frame to frame and just grow.
    double len = rng.range(5, 10) * progress;
    for (int k = 0; k < 3; ++k) {
      double a = k * kPi / 3 + rng.range(0, 0.3);
      cairo_move_to(cr, x - len * std::cos(a), y - len * std::sin(a));
      cairo_line_to(cr, x + len * std::cos(a), y + len * std::sin(a));
    }
  }
  cairo_set_line_width(cr, 1.3);
  setColour(cr, {1, 1, 1}, 0.85);
  cairo_stroke(cr);
}

// Ice shell laid over a brick; progress grows it from the centre (the freeze animation).
void paintIce(Canvas& c, const Recipe& r, double progress) {
  cairo_t* cr = c.cr();
  Rgb ice = {0.70, 0.92, 1.0};
  cairo_save(cr);
  // A corner lies about 47 units from the centre (40 across and 25 down), so a reach of 52
  // uncovers the whole brick at progress 1. At 0.08 it is a spot of about 4.
  double reach = progress * 52;
  cairo_arc(cr, kBrickW / 2.0, kBrickH / 2.0, std::max(0.5, reach), 0, 2 * kPi);
  cairo_clip(cr);
  roundedRect(cr, 0.5, 0.5, kBrickW - 1, kBrickH - 1, kRadius + 1);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, kBrickW, kBrickH);
  addStop(body, 0, {1, 1, 1}, 0.75);
  addStop(body, 0.4, ice, 0.45);
  addStop(body, 1, darken(ice, 0.2), 0.6);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, 2.5);
  setColour(cr, {0.92, 0.98, 1.0}, 0.95);
  cairo_stroke(cr);
  // Facets: a few bright diagonal planes like chipped ice.
  cairo_move_to(cr, 8, 6);
  cairo_line_to(cr, 34, 6);
  cairo_line_to(cr, 14, 30);
  cairo_close_path(cr);
  cairo_move_to(cr, 52, 44);
  cairo_line_to(cr, 74, 24);
  cairo_line_to(cr, 74, 44);
  cairo_close_path(cr);
  setColour(cr, {1, 1, 1}, 0.4);
  cairo_fill(cr);
  // Seeded afresh for each picture; the end of freezing matches frozen if their recipes give the
  // same seed.
  Rng rng(r.text("seed", "ice"));
  frostCrystals(cr, rng, progress);
  cairo_restore(cr);
}

Canvas frozen(const Recipe& r) {
  Canvas c(kBrickW, kBrickH);
  paintIce(c, r, 1.0);
  return c;
}

// Frames of frost spreading over a brick; the last equals the frozen overlay.
Canvas freezing(const Recipe& r) {
  Canvas c(kBrickW, kBrickH);
  double t = r.phase();
  paintIce(c, r, 0.08 + 0.92 * t);
  if (t < 1) {
    // A sparkle rides the front of the frost.
    double a = t * 2 * kPi * 1.5;
    // The path is an ellipse of at most 40 by 24 from the centre, which keeps the sparkle's middle
    // inside the brick. At t = 0.5 the angle is 1.5 pi and rad is 21.6, so it sits at about (40,
    // 12), straight above the centre.
    double rad = (0.08 + 0.92 * t) * 40;
    double x = kBrickW / 2.0 + rad * std::cos(a), y = kBrickH / 2.0 + rad * 0.6 * std::sin(a);
    glowDisc(c.cr(), x, y, 9, {1, 1, 1}, 0.9);
    starPath(c.cr(), x, y, 6, 1.5, 4);
    setColour(c.cr(), {1, 1, 1});
    cairo_fill(c.cr());
  }
  return c;
}

Canvas lightning(const Recipe&) {
  Canvas c(kBrickW, kBrickH);
  glassBody(c.cr(), 1.5, 1.5, kBrickW - 3, kBrickH - 3, kRadius, {0.20, 0.22, 0.55});
  softGlow(c, {1.0, 0.9, 0.3}, 0.9, 8, [](cairo_t* cr) { boltPath(cr, kBrickW / 2.0, kBrickH / 2.0, 40); });
  boltPath(c.cr(), kBrickW / 2.0, kBrickH / 2.0, 38);
  // The gradient from 6 to 44 is 38 long around the centre at 25, matching the size passed to
  // boltPath above.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 44);
  addStop(p, 0, {1, 1, 0.85});
  addStop(p, 1, {1, 0.75, 0.1});
  cairo_set_source(c.cr(), p);
  cairo_fill_preserve(c.cr());
  cairo_pattern_destroy(p);
  cairo_set_line_width(c.cr(), 1.2);
  setColour(c.cr(), {0.6, 0.35, 0});
  cairo_stroke(c.cr());
  return c;
}

Canvas metal(const Recipe&) {
  Canvas c(kBrickW, kBrickH);
  cairo_t* cr = c.cr();
  roundedRect(cr, 1.5, 1.5, kBrickW - 3, kBrickH - 3, 7);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kBrickH);
  addStop(p, 0, {0.92, 0.94, 0.97});
  addStop(p, 0.5, {0.60, 0.63, 0.69});
  // Two stops almost together, at y = 25 and 26, make a sharp step in the shine instead of a
  // smooth blend.
  addStop(p, 0.52, {0.52, 0.55, 0.61});
  addStop(p, 1, {0.72, 0.75, 0.80});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 2.5);
  setColour(cr, {0.28, 0.30, 0.35});
  cairo_stroke(cr);
  Rng rng("brushed");
  for (int i = 0; i < 16; ++i) {
    double y = rng.range(5, kBrickH - 5);
    cairo_move_to(cr, 6, y);
    cairo_line_to(cr, kBrickW - 6, y + rng.range(-1, 1));
  }
  cairo_set_line_width(cr, 0.6);
  setColour(cr, {1, 1, 1}, 0.25);
  cairo_stroke(cr);
  // Inset plate with four rivets: clearly not glass, so nobody expects it to match.
  roundedRect(cr, 10, 9, kBrickW - 20, kBrickH - 18, 4);
  cairo_set_line_width(cr, 1.5);
  setColour(cr, {0.35, 0.37, 0.42}, 0.8);
  cairo_stroke(cr);
  for (double x : {7.0, kBrickW - 7.0})
    for (double y : {7.0, kBrickH - 7.0}) {
      shadedDisc(cr, x, y, 3, {x - 1, y - 1, 0.5}, 3, {1, 1, 1}, {0.35, 0.37, 0.42});
    }
  return c;
}

// Cracks grow with the stage so a player sees how many hits remain.
void cracks(cairo_t* cr, int stage) {
  Rng rng("cracks");
  // A line takes six random draws whatever the stage, so a higher stage repeats the earlier cracks
  // and adds three more. Stage 0 draws none.
  int lines = stage * 3;
  for (int i = 0; i < lines; ++i) {
    double x = rng.range(18, 62), y = rng.range(14, 36);
    cairo_move_to(cr, x, y);
    double a = rng.range(0, 2 * kPi);
    for (int k = 0; k < 3; ++k) {
      a += rng.range(-0.8, 0.8);
      x += 7 * std::cos(a);
      y += 5 * std::sin(a);
      cairo_line_to(cr, x, y);
    }
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.4);
  setColour(cr, {0.25, 0.22, 0.32}, 0.85);
  // The wide dark stroke goes first and keeps the path for the thin white one down its middle.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 0.8);
  setColour(cr, {1, 1, 1}, 0.9);
  cairo_stroke(cr);
}

Canvas cracked(const Recipe& r) {
  Canvas c(kBrickW, kBrickH);
  glassBody(c.cr(), 1.5, 1.5, kBrickW - 3, kBrickH - 3, kRadius, namedColour(r, "colour", "stone"));
  // A symbol entry counts as one more stage: stage 1 with it gives 2 x 3 = 6 lines. The symbol
  // itself is not drawn.
  cracks(c.cr(), r.integer("stage", 0) + (r.has("symbol") ? 1 : 0));
  return c;
}

Canvas bomb(const Recipe&) {
  Canvas c(kBrickW, kBrickH);
  cairo_t* cr = c.cr();
  glassBody(cr, 1.5, 1.5, kBrickW - 3, kBrickH - 3, kRadius, {0.95, 0.45, 0.10});
  double cx = 38, cy = 28;
  shadedDisc(cr, cx, cy, 14, {cx - 5, cy - 5, 1}, 14, {0.55, 0.55, 0.62}, {0.06, 0.06, 0.09});
  roundedRect(cr, cx + 5, cy - 17, 8, 7, 2);
  setColour(cr, {0.2, 0.2, 0.25});
  cairo_fill(cr);
  // The fuse starts above the middle of the cap, at cx + 9, and ends at (cx + 22, cy - 15), where
  // the glow and the star sit, so these points move together.
  cairo_move_to(cr, cx + 9, cy - 16);
  cairo_curve_to(cr, cx + 12, cy - 24, cx + 20, cy - 20, cx + 22, cy - 15);
  cairo_set_line_width(cr, 2);
  setColour(cr, {0.45, 0.3, 0.15});
  cairo_stroke(cr);
  glowDisc(cr, cx + 22, cy - 15, 8, {1, 0.9, 0.3}, 1);
  starPath(cr, cx + 22, cy - 15, 5, 1.5, 6);
  setColour(cr, {1, 1, 0.8});
  cairo_fill(cr);
  return c;
}

}  // namespace

// The painters share one signature, recipe in and canvas out, even those that read nothing from
// the recipe.
void addBrickPainters(PictureRegistry& r) {
  r.add("brick", brick);
  r.add("brick_glow", brickGlow);
  r.add("frozen", frozen);
  r.add("freezing", freezing);
  r.add("lightning", lightning);
  r.add("metal", metal);
  r.add("cracked", cracked);
  r.add("bomb", bomb);
}

}  // namespace assetgen
