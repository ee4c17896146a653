// Map slices with a hand-drawn winding path through the level marks, and the marks themselves.
#include <cmath>
#include <sstream>
#include <tuple>
#include <vector>

#include "Drawing.h"
#include "PainterRegistry.h"

namespace assetgen {

namespace {

constexpr int kSliceW = 617, kSliceH = 1234;
constexpr double kSliceLeft = 11.5;  // path x of the slice picture's left edge

struct Point {
  double x, y;
};

// points=x,y;x,y;... are level anchors in path coordinates (y up from the slice base).
std::vector<Point> anchorPoints(const Recipe& r) {
  // For example, 100,200 becomes x = 100 + 39 - 11.5 = 127.5 and y = 1234 - (200 - 24) = 1058.
  std::vector<Point> pts;
  std::istringstream in(r.text("points", ""));
  for (std::string item; std::getline(in, item, ';');) {
    double x, y;
    char comma;
    std::istringstream pair(item);
    // An empty item, as between two semicolons in a row, fails here too, while text after the
    // second number is ignored.
    if (!(pair >> x >> comma >> y) || comma != ',') r.fail("bad point '" + item + "' in points=");
    // The mark's centre sits at anchor + (39, -24); the picture's y grows downward.
    pts.push_back({x + 39 - kSliceLeft, kSliceH - (y - 24)});
  }
  if (pts.size() < 2) r.fail("a map slice needs at least two points=");
  return pts;
}

// Draws a smooth curve through every point by turning each pair of neighbours into one cubic
// Bezier. The control points lie a sixth of the way along the line between the points on either
// side, which keeps the direction continuous at each joint. With a jitter source each coordinate
// is shifted by up to amount; with null the curve is exact and repeatable. The list must not be
// empty.
void catmullRom(cairo_t* cr, const std::vector<Point>& p, Rng* jitter, double amount) {
  auto j = [&](double v) { return jitter ? v + jitter->range(-amount, amount) : v; };
  cairo_move_to(cr, j(p[0].x), j(p[0].y));
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    // At either end the missing neighbour is replaced by the end point itself. For a first segment
    // from x = 0 to x = 60, the first control point is at 0 + (60 - 0) / 6 = 10.
    Point a = p[i ? i - 1 : 0], b = p[i], c = p[i + 1], d = p[i + 2 < p.size() ? i + 2 : i + 1];
    cairo_curve_to(cr, j(b.x + (c.x - a.x) / 6), j(b.y + (c.y - a.y) / 6), j(c.x - (d.x - b.x) / 6),
                   j(c.y - (d.y - b.y) / 6), j(c.x), j(c.y));
  }
}

// One even green for the slices and the backdrop behind the roll, which shows beside the slices in wide
// windows and below the first slice: the edges between them do not show.
void meadow(Canvas& c, Rng& rng) {
  cairo_t* cr = c.cr();
  setColour(cr, {0.42, 0.75, 0.40});
  cairo_paint(cr);
  const int blades = 900 * c.width() * c.height() / (kSliceW * kSliceH);
  for (int i = 0; i < blades; ++i) {
    double x = rng.range(0, c.width()), y = rng.range(0, c.height());
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.range(-2, 2), y - rng.range(4, 9));
  }
  cairo_set_line_width(cr, 1.2);
  setColour(cr, {0.25, 0.55, 0.25}, 0.5);
  cairo_stroke(cr);
}

// (x, y) is the top of the trunk and the centre of the crown's layout. Parts are painted back to
// front: shadow, trunk, three leaf discs, then the highlight.
void tree(cairo_t* cr, double x, double y, double s) {
  glowDisc(cr, x + 4, y + s * 0.9, s * 0.9, {0, 0.15, 0}, 0.35);
  cairo_rectangle(cr, x - s * 0.12, y, s * 0.24, s * 0.6);
  setColour(cr, {0.45, 0.28, 0.12});
  cairo_fill(cr);
  for (auto [dx, dy, rr] : {std::tuple{0.0, -0.2, 0.55}, {-0.35, 0.05, 0.4}, {0.35, 0.05, 0.4}}) {
    cairo_arc(cr, x + dx * s, y + dy * s, rr * s, 0, 2 * kPi);
    inkedFill(cr, {0.18, 0.55, 0.22}, {0.08, 0.3, 0.1});
  }
  cairo_arc(cr, x - s * 0.15, y - s * 0.4, s * 0.15, 0, 2 * kPi);
  setColour(cr, {1, 1, 1}, 0.25);
  cairo_fill(cr);
}

void flowers(cairo_t* cr, Rng& rng) {
  const Rgb colours[] = {{1, 0.4, 0.5}, {1, 0.9, 0.3}, {0.7, 0.5, 1}, {1, 1, 1}};
  for (int i = 0; i < 70; ++i) {
    double x = rng.range(10, kSliceW - 10), y = rng.range(10, kSliceH - 10);
    starPath(cr, x, y, 4, 2, 5, rng.range(0, 1));
    setColour(cr, colours[i % 4]);
    cairo_fill(cr);
  }
}

// An estimate: it samples eleven points on each straight leg between neighbours, not on the drawn
// curve. On a leg of 300 pixels the samples are 30 apart.
double distanceToPath(const std::vector<Point>& p, double x, double y) {
  double best = 1e9;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    for (int k = 0; k <= 10; ++k) {
      double px = p[i].x + (p[i + 1].x - p[i].x) * k / 10, py = p[i].y + (p[i + 1].y - p[i].y) * k / 10;
      best = std::min(best, std::hypot(px - x, py - y));
    }
  return best;
}

Canvas mapPart(const Recipe& r) {
  Canvas c(kSliceW, kSliceH);
  cairo_t* cr = c.cr();
  Rng rng(r.name);
  meadow(c, rng);
  std::vector<Point> path = anchorPoints(r);
  // The path leaves through the top and enters at the bottom where the neighbouring slice continues it.
  path.insert(path.begin(), {r.number("enter", 300), kSliceH + 30});
  path.push_back({r.number("leave", 300), -30});
  flowers(cr, rng);
  // Trees keep their shadows inside the slice, so none is cut at its side.
  for (int i = 0; i < 22; ++i) {
    double x = rng.range(45, kSliceW - 45), y = rng.range(30, kSliceH - 30);
    if (distanceToPath(path, x, y) > 75) tree(cr, x, y, rng.range(22, 34));
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  catmullRom(cr, path, nullptr, 0);
  cairo_set_line_width(cr, 50);
  setColour(cr, {0.2, 0.35, 0.15}, 0.3);
  cairo_stroke(cr);
  catmullRom(cr, path, nullptr, 0);
  cairo_set_line_width(cr, 40);
  setColour(cr, {0.55, 0.40, 0.22});
  cairo_stroke(cr);
  catmullRom(cr, path, nullptr, 0);
  cairo_set_line_width(cr, 33);
  setColour(cr, {0.95, 0.82, 0.55});
  cairo_stroke(cr);
  // Pencil-like edges and a dashed centre line, each drawn with a little wobble.
  for (int pass = 0; pass < 2; ++pass) {
    catmullRom(cr, path, &rng, 2.5);
    cairo_set_line_width(cr, 1.6);
    setColour(cr, {0.45, 0.3, 0.15}, 0.5);
    cairo_stroke(cr);
  }
  double dash[] = {14, 12};
  cairo_set_dash(cr, dash, 2, 0);
  catmullRom(cr, path, &rng, 1.5);
  cairo_set_line_width(cr, 4);
  setColour(cr, {1, 1, 1}, 0.8);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  return c;
}

// The backdrop behind the roll: the slices' meadow, without a path.
Canvas mapMeadow(const Recipe& r) {
  Canvas c(r.integer("w", 768), r.integer("h", 1136));
  Rng rng(r.name);
  meadow(c, rng);
  return c;
}

// Level mark: a glass plate, red until the level is won, green after; boss levels wear an ice crown.
Canvas mapMark(const Recipe& r) {
  Canvas c(84, 66);
  cairo_t* cr = c.cr();
  Rgb colour = namedColour(r, "colour", "red");
  glassBody(cr, 5, 12, 74, 50, 20, colour);
  if (r.has("ice")) {
    for (int i = 0; i < 5; ++i) {
      // Spikes stand at x = 18, 30, 42, 54 and 66, each 12 wide so that neighbours touch. Even
      // ones are 16 high and reach y = 0, odd ones 10.
      double x = 18 + i * 12, h = i % 2 ? 10 : 16;
      cairo_move_to(cr, x - 6, 16);
      cairo_line_to(cr, x, 16 - h);
      cairo_line_to(cr, x + 6, 16);
      cairo_close_path(cr);
    }
    setColour(cr, {0.75, 0.93, 1.0});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, {0.2, 0.45, 0.7});
    cairo_stroke(cr);
  }
  return c;
}

}  // namespace

void addMapPainters(PictureRegistry& r) {
  r.add("map_part", mapPart);
  r.add("map_meadow", mapMeadow);
  r.add("map_mark", mapMark);
}

}  // namespace assetgen
