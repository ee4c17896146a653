// The program's icon, square at every size a desktop asks for: glass bricks on a deep tile, one run of
// greens lifted with its glow, as in play.
#include "Drawing.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace {

Rgb colourNamed(const Recipe& base, const char* name) {
  Recipe named = base;
  named.params["colour"] = name;
  return namedColour(named, "colour", "red");
}

Canvas appIcon(const Recipe& r) {
  const int size = r.integer("size", 256);
  if (size < 16) r.fail("an icon needs size=16 or more");
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  const double s = size;
  roundedRect(cr, 0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s, 0.2 * s);
  fillVerticalRamp(cr, 0, s, {0.22, 0.26, 0.62}, {0.06, 0.06, 0.2});

  // Three columns of bricks; the middle one's foot is lifted above the others.
  const double w = 0.24 * s, h = 0.15 * s, radius = 0.045 * s;
  const struct {
    double x, y;
    const char* colour;
  } bricks[] = {{0.11, 0.74, "red"},    {0.11, 0.57, "blue"},  {0.38, 0.74, "yellow"},
                {0.65, 0.74, "violet"}, {0.65, 0.57, "green"}, {0.38, 0.57, "green"}};
  for (const auto& b : bricks)
    glassBody(cr, b.x * s, b.y * s - h / 2, w, h, radius, colourNamed(r, b.colour));
  const Rgb green = colourNamed(r, "green");
  glowDisc(cr, 0.5 * s, 0.3 * s, 0.3 * s, green, 0.55);
  glassBody(cr, 0.38 * s, 0.3 * s - h / 2, w, h, radius, green);
  return c;
}

}  // namespace

void addAppIconPainters(PictureRegistry& r) {
  r.add("app_icon", appIcon);
}

}  // namespace assetgen
