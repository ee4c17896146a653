#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Drawing.h"

namespace assetgen {

namespace {
constexpr int kCell = 132;  // thumbnail box
constexpr int kLabel = 22;  // two small text lines under it
constexpr int kColumns = 14;
constexpr int kHeading = 30;
}  // namespace

Thumbnail makeThumbnail(const std::string& group, const std::string& label, const Canvas& picture) {
  double k = std::min({1.0, double(kCell - 8) / picture.width(), double(kCell - 8) / picture.height()});
  int w = std::max(1, int(std::lround(picture.width() * k))),
      h = std::max(1, int(std::lround(picture.height() * k)));
  Thumbnail t{group, label, Canvas(w, h), picture.width(), picture.height()};
  cairo_scale(t.picture.cr(), k, k);
  cairo_set_source_surface(t.picture.cr(), picture.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(t.picture.cr()), CAIRO_FILTER_GOOD);
  cairo_paint(t.picture.cr());
  return t;
}

Canvas makeContactSheet(std::vector<Thumbnail>& thumbnails) {
  std::stable_sort(thumbnails.begin(), thumbnails.end(), [](const Thumbnail& a, const Thumbnail& b) {
    return a.group != b.group ? a.group < b.group : a.label < b.label;
  });
  // Lay out: each group starts on a new row under its heading.
  int rows = 0, headings = 0;
  for (size_t i = 0; i < thumbnails.size();) {
    size_t j = i;
    while (j < thumbnails.size() && thumbnails[j].group == thumbnails[i].group) ++j;
    rows += static_cast<int>((j - i + kColumns - 1) / kColumns);
    ++headings;
    i = j;
  }
  int width = kColumns * kCell, height = rows * (kCell + kLabel) + headings * kHeading + 10;
  Canvas sheet(width, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.21);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  int y = 0;
  for (size_t i = 0; i < thumbnails.size();) {
    const std::string& group = thumbnails[i].group;
    cairo_set_font_size(cr, 18);
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    cairo_move_to(cr, 8, y + 22);
    cairo_show_text(cr, group.c_str());
    y += kHeading;
    int col = 0;
    for (; i < thumbnails.size() && thumbnails[i].group == group; ++i) {
      const Thumbnail& t = thumbnails[i];
      int x = col * kCell;
      // A checker behind each picture makes transparency and white art visible.
      for (int cy = 0; cy < kCell; cy += 12)
        for (int cx = 0; cx < kCell; cx += 12) {
          double v = ((cx + cy) / 12) % 2 ? 0.30 : 0.36;
          cairo_set_source_rgb(cr, v, v, v + 0.03);
          cairo_rectangle(cr, x + cx + 2, y + cy + 2, std::min(12, kCell - 4 - cx),
                          std::min(12, kCell - 4 - cy));
          cairo_fill(cr);
        }
      cairo_set_source_surface(cr, t.picture.surface(), x + (kCell - t.picture.width()) / 2,
                               y + (kCell - t.picture.height()) / 2);
      cairo_paint(cr);
      cairo_set_font_size(cr, 9);
      cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
      cairo_move_to(cr, x + 3, y + kCell + 9);
      cairo_show_text(cr, t.label.substr(0, 26).c_str());
      std::string size = std::to_string(t.sourceW) + "x" + std::to_string(t.sourceH);
      cairo_set_source_rgb(cr, 0.6, 0.7, 0.8);
      cairo_move_to(cr, x + 3, y + kCell + 19);
      cairo_show_text(cr, size.c_str());
      if (++col == kColumns) {
        col = 0;
        y += kCell + kLabel;
      }
    }
    if (col != 0) y += kCell + kLabel;
  }
  return sheet;
}

}  // namespace assetgen
