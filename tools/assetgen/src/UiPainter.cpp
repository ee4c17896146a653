// Buttons, stars, window plates, captions, avatars and the lesson finger.
#include <algorithm>
#include <cmath>

#include "Drawing.h"
#include "Icons.h"
#include "PainterRegistry.h"
#include "TextPainter.h"

namespace assetgen {

namespace {

// Glossy button; "lit" is the pressed look: brighter, with a halo.
Canvas button(const Recipe& r) {
  int w = r.integer("w", 80), h = r.integer("h", 80);
  bool lit = r.has("lit");
  // The margin gives the halo room and is added whether or not the button is lit, so both looks
  // have the same size: an 80 × 80 recipe makes a 92 × 92 picture.
  int pad = 6;
  Canvas c(w + 2 * pad, h + 2 * pad);
  Rgb colour = namedColour(r, "colour", "blue");
  if (lit) colour = lighten(colour, 0.25);
  std::string shape = r.text("shape", "round");
  // "round" takes half the shorter side, so 80 × 80 becomes a circle of radius 40. "pill" takes
  // half the height whatever the width, and every other shape name falls through to a 14-pixel
  // corner.
  double radius = shape == "round" ? std::min(w, h) / 2.0 : shape == "pill" ? h / 2.0 : 14.0;
  if (lit)
    softGlow(c, lighten(colour, 0.5), 0.9, 8, [&](cairo_t* g) { roundedRect(g, pad, pad, w, h, radius); });
  glassBody(c.cr(), pad + 1, pad + 1, w - 2, h - 2, radius, colour);
  setColour(c.cr(), {1, 1, 1}, 0.97);
  // The icon is drawn in the white set just above and sized from the shorter side, 49.6 for an 80
  // × 80 button.
  paintIcon(c.cr(), r, r.text("icon", "none"), c.width() / 2.0, c.height() / 2.0 + 1, std::min(w, h) * 0.62);
  return c;
}

// Draws the earned or unearned star. Only the presence of "off" counts, so "off=0" also gives the
// grey one, which gets no glow and a weaker highlight.
Canvas star(const Recipe& r) {
  int size = r.integer("size", 96);
  Canvas c(size, size);
  bool on = !r.has("off");
  Rgb colour = on ? Rgb{1, 0.8, 0.12} : Rgb{0.45, 0.47, 0.55};
  // The outer radius stays below half the size to leave room for the outline: at 96 it is 44.16
  // around a centre at 48, and the star itself sits 2 pixels lower.
  double cx = size / 2.0, R = size * 0.46;
  if (on) softGlow(c, {1, 0.9, 0.4}, 0.7, 8, [&](cairo_t* g) { starPath(g, cx, cx + 2, R, R * 0.48, 5); });
  starPath(c.cr(), cx, cx + 2, R, R * 0.48, 5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cx - R, 0, cx + R);
  addStop(p, 0, lighten(colour, 0.55));
  addStop(p, 0.6, colour);
  addStop(p, 1, darken(colour, 0.25));
  cairo_set_source(c.cr(), p);
  // The path is kept after filling so that the outline below follows the same edge. The pattern
  // can be released right away because the context holds its own reference.
  cairo_fill_preserve(c.cr());
  cairo_pattern_destroy(p);
  cairo_set_line_width(c.cr(), size * 0.035);
  setColour(c.cr(), darken(colour, 0.55));
  cairo_stroke(c.cr());
  starPath(c.cr(), cx - R * 0.1, cx - R * 0.05, R * 0.45, R * 0.2, 5);
  setColour(c.cr(), {1, 1, 1}, on ? 0.45 : 0.2);
  cairo_fill(c.cr());
  return c;
}

// Window plates: rounded glass panel with a lighter inner field.
Canvas plate(const Recipe& r) {
  int w = r.integer("w", 600), h = r.integer("h", 400);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Rgb colour = namedColour(r, "colour", "navy");
  double radius = r.number("radius", 36);
  // The 3-pixel inset keeps the 5-pixel outline whole, since half of it, 2.5 pixels, falls outside
  // the path.
  roundedRect(cr, 3, 3, w - 6, h - 6, radius);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  addStop(p, 0, lighten(colour, 0.45), 0.97);
  addStop(p, 1, colour, 0.97);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 5);
  setColour(cr, darken(colour, 0.5));
  cairo_stroke(cr);
  // "flat" leaves out the inner field. When present, the field goes on before the gloss so that
  // the gloss lies over both layers.
  if (!r.has("flat")) {
    roundedRect(cr, 18, 18, w - 36, h - 36, radius * 0.7);
    setColour(cr, {1, 1, 1}, 0.88);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColour(cr, darken(colour, 0.2), 0.6);
    cairo_stroke(cr);
  }
  // The gloss takes a quarter of the height but at most 40 pixels: a plate 100 high gets 25, the
  // default 400 gets 40.
  roundedRect(cr, 10, 7, w - 20, std::min(40.0, h * 0.25), radius * 0.6);
  setColour(cr, {1, 1, 1}, 0.25);
  cairo_fill(cr);
  return c;
}

// Paints a line of text on a canvas measured to fit it. Empty text ends in a RecipeError, as fail
// does not return.
Canvas caption(const Recipe& r) {
  TextStyle style;
  style.size = r.number("size", 40);
  style.fill = namedColour(r, "colour", "white");
  style.outline = darken(namedColour(r, "outline", "navy"), 0.3);
  style.outlineWidth = r.number("stroke", 3);
  std::string text = r.text("text", "");
  if (text.empty()) r.fail("a caption needs text=...");
  // Underscores stand for spaces in the recipe's text, so a caption cannot show a real underscore.
  for (auto& ch : text)
    if (ch == '_') ch = ' ';
  // Measuring needs a cairo context before the real canvas can be sized, so a 1 × 1 canvas lends
  // its own.
  Canvas probe(1, 1);
  double w = textWidth(probe.cr(), text, style.size) + style.outlineWidth * 2 + 8;
  // The width is rounded up so that a fraction of a pixel is not cut off. A "w" or "h" in the
  // recipe replaces the measured value without changing the text size. Size 40 gives a height of
  // 52 and a baseline at about 38.5.
  Canvas c(r.integer("w", static_cast<int>(std::ceil(w))),
           r.integer("h", static_cast<int>(style.size * 1.3)));
  paintText(c.cr(), text, c.width() / 2.0, c.height() * 0.74, style);
  return c;
}

Canvas symbol(const Recipe& r) {
  int w = r.integer("w", 48), h = r.integer("h", 48);
  Canvas c(w, h);
  Rgb colour = namedColour(r, "colour", "green");
  std::string back = r.text("back", "none");
  // With a backing, the recipe's colour goes to the box or disc and the pictogram turns white.
  // Without one, the pictogram itself takes the colour.
  if (back == "box") {
    glassBody(c.cr(), 2, 2, w - 4, h - 4, 10, colour);
    colour = {1, 1, 1};
  } else if (back == "disc") {
    glowDisc(c.cr(), w / 2.0, h / 2.0, std::min(w, h) / 2.0, colour, 0.5);
    cairo_arc(c.cr(), w / 2.0, h / 2.0, std::min(w, h) * 0.3, 0, 2 * kPi);
    setColour(c.cr(), colour);
    cairo_fill(c.cr());
    colour = {1, 1, 1};
  }
  // A dark shadow pass first keeps a light pictogram readable on light plates.
  cairo_save(c.cr());
  cairo_translate(c.cr(), 1.5, 2);
  setColour(c.cr(), {0, 0, 0}, 0.35);
  paintIcon(c.cr(), r, r.text("icon", "check"), w / 2.0, h / 2.0, std::min(w, h) * 0.9);
  cairo_restore(c.cr());
  // The restore above undoes the shadow's offset and its colour, so the colour must be set after
  // it.
  setColour(c.cr(), colour);
  paintIcon(c.cr(), r, r.text("icon", "check"), w / 2.0, h / 2.0, std::min(w, h) * 0.9);
  return c;
}

// Photo stand-in: a friendly silhouette in a rounded frame.
Canvas avatar(const Recipe& r) {
  int size = r.integer("size", 46);
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  // "ring" makes the frame alone, without the silhouette. At size 46 the radius is 20 and the
  // 5-pixel band reaches 22.5, just inside the edge; the thin dark line then runs along the band's
  // middle.
  if (r.has("ring")) {
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 3, 0, 2 * kPi);
    cairo_set_line_width(cr, 5);
    setColour(cr, {1, 0.8, 0.2});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, {0.5, 0.3, 0});
    cairo_stroke(cr);
    return c;
  }
  roundedRect(cr, 1, 1, size - 2, size - 2, size * 0.2);
  fillVerticalRamp(cr, 0, size, {0.7, 0.85, 1}, {0.35, 0.5, 0.85});
  cairo_arc(cr, size / 2.0, size * 0.4, size * 0.18, 0, 2 * kPi);
  setColour(cr, {1, 1, 1}, 0.95);
  cairo_fill(cr);
  // The shoulders are the upper half of a circle centred on the bottom edge, because angles from
  // pi to two pi pass over the top when y points down. They reuse the head's white.
  cairo_arc(cr, size / 2.0, size * 1.0, size * 0.34, kPi, 2 * kPi);
  cairo_fill(cr);
  return c;
}

// The lesson's pointing hand, finger up so the game can rotate it toward a column.
Canvas finger(const Recipe&) {
  Canvas c(72, 110);
  cairo_t* cr = c.cr();
  Rgb skin{1, 0.86, 0.72}, ink{0.45, 0.25, 0.12};
  // Finger and palm form one path and overlap between y = 50 and 66, so a single fill joins them
  // without a gap.
  roundedRect(cr, 26, 4, 20, 62, 10);
  roundedRect(cr, 10, 50, 52, 50, 18);
  setColour(cr, skin);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  setColour(cr, ink);
  cairo_stroke(cr);
  for (double x : {22.0, 36.0, 50.0}) {
    cairo_move_to(cr, x, 56);
    cairo_line_to(cr, x, 66);
  }
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  roundedRect(cr, 30, 8, 8, 12, 4);
  setColour(cr, {1, 1, 1}, 0.6);
  cairo_fill(cr);
  return c;
}

// A quarter fan behind the map's fold-out buttons.
Canvas fan(const Recipe& r) {
  int size = r.integer("size", 170);
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  // Starting at the corner point makes cairo_arc add the first straight side, and closing the path
  // adds the second. The sweep goes a little past a quarter turn at both ends. At size 170 the
  // corner is at x = 34 and the arc reaches about 166.6, inside the canvas.
  cairo_move_to(cr, size * 0.2, size);
  cairo_arc(cr, size * 0.2, size, size * 0.78, -kPi / 2 - 0.25, 0.05);
  cairo_close_path(cr);
  setColour(cr, {0.15, 0.2, 0.5}, 0.8);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  setColour(cr, {0.7, 0.8, 1}, 0.8);
  cairo_stroke(cr);
  return c;
}

Canvas separator(const Recipe& r) {
  Canvas c(r.integer("w", 520), r.integer("h", 8));
  // The gradient spans the actual width, so the line fades out at both ends whatever "w" is.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.width(), 0);
  addStop(p, 0, {0.3, 0.4, 0.8}, 0);
  addStop(p, 0.5, {0.3, 0.4, 0.8}, 0.9);
  addStop(p, 1, {0.3, 0.4, 0.8}, 0);
  cairo_set_source(c.cr(), p);
  // A pixel is left free above and below, so the default height of 8 gives a 6-pixel bar whose
  // radius of 3 makes fully round ends.
  roundedRect(c.cr(), 0, 1, c.width(), c.height() - 2, 3);
  cairo_fill(c.cr());
  cairo_pattern_destroy(p);
  return c;
}

}  // namespace

// The painters above have internal linkage, so a new one can be reached from other files only once
// it is added here.
void addUiPainters(PictureRegistry& r) {
  r.add("button", button);
  r.add("star", star);
  r.add("plate", plate);
  r.add("caption", caption);
  r.add("symbol", symbol);
  r.add("avatar", avatar);
  r.add("finger", finger);
  r.add("fan", fan);
  r.add("separator", separator);
}

}  // namespace assetgen
