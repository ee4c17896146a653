// Full-screen pictures: level backgrounds and the splash.
#include <cmath>

#include "Drawing.h"
#include "PainterRegistry.h"
#include "TextPainter.h"

namespace assetgen {

namespace {

// Deep gradient with soft bokeh: quiet enough that bright bricks stand out in front of it.
void backdrop(Canvas& c, Rgb top, Rgb bottom, Rng& rng, int bokeh) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.height());
  addStop(g, 0, top);
  addStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < bokeh; ++i) {
    // Each round takes its numbers from the caller's generator, so another draw here, or another
    // round, also shifts what the caller draws afterwards.
    double x = rng.range(0, c.width()), y = rng.range(0, c.height()), rad = rng.range(15, 90);
    glowDisc(cr, x, y, rad, lighten(top, 0.6), rng.range(0.05, 0.2));
  }
}

Canvas background(const Recipe& r) {
  Canvas c(r.integer("w", 768), r.integer("h", 1136));
  Rgb tone = namedColour(r, "colour", "navy");
  // The generator is built from the output name, so renaming a recipe changes its layout even when
  // its parameters stay the same.
  Rng rng(r.name);
  backdrop(c, lighten(tone, 0.15), darken(tone, 0.55), rng, 40);
  // Faint floating glass bricks far behind the board.
  for (int i = 0; i < 9; ++i) {
    // Save and restore keep one brick's transform from piling onto the next. The brick is drawn
    // around (0, 0), so it turns and grows about its own centre, and the 2-unit outline scales
    // with it, to between 1.6 and 3.6 pixels.
    cairo_save(c.cr());
    cairo_translate(c.cr(), rng.range(0, c.width()), rng.range(0, c.height()));
    cairo_rotate(c.cr(), rng.range(-0.6, 0.6));
    double s = rng.range(0.8, 1.8);
    cairo_scale(c.cr(), s, s);
    roundedRect(c.cr(), -40, -25, 80, 50, 11);
    setColour(c.cr(), {1, 1, 1}, 0.06);
    cairo_fill_preserve(c.cr());
    cairo_set_line_width(c.cr(), 2);
    setColour(c.cr(), {1, 1, 1}, 0.1);
    cairo_stroke(c.cr());
    cairo_restore(c.cr());
  }
  return c;
}

Canvas splash(const Recipe& r) {
  Canvas c(640, 1136);
  cairo_t* cr = c.cr();
  Rng rng(r.name);
  backdrop(c, {0.20, 0.22, 0.55}, {0.04, 0.04, 0.16}, rng, 30);
  const char* colours[] = {"red", "blue", "green", "violet", "yellow"};
  // A few glowing bricks tumbling under the title.
  for (int i = 0; i < 7; ++i) {
    // The recipe is const, so a copy carries the colour override that namedColour looks up. Bricks
    // 5 and 6 wrap round to red and blue.
    Recipe brick = r;
    brick.params["colour"] = colours[i % 5];
    Rgb colour = namedColour(brick, "colour", "red");
    // Four bricks go in the first row at x = 90, 240, 390 and 540. The other three sit 120 lower
    // and half a step to the right, at 165, 315 and 465.
    double x = 90 + (i % 4) * 150 + (i / 4) * 75, y = 640 + (i / 4) * 120 + rng.range(-20, 20);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(-0.35, 0.35));
    glowDisc(cr, 0, 0, 75, colour, 0.55);
    glassBody(cr, -40, -25, 80, 50, 11, colour);
    cairo_restore(cr);
  }
  TextStyle title;
  title.size = 120;
  title.fill = {1, 0.82, 0.2};
  title.outline = {0.25, 0.1, 0.0};
  title.outlineWidth = 7;
  // The glow has to come before the words or it would wash over them. Its bar runs from x = 60 to
  // 580, which centres it on the title's 320.
  softGlow(c, {1, 0.75, 0.3}, 0.8, 30, [](cairo_t* g) { roundedRect(g, 60, 360, 520, 120, 60); });
  paintText(cr, "Quorvex", 320, 460, title);
  return c;
}

}  // namespace

void addScenePainters(PictureRegistry& r) {
  r.add("background", background);
  r.add("splash", splash);
}

}  // namespace assetgen
