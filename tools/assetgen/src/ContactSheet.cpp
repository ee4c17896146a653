/*
 * Turns a list of thumbnails into finished pages in four steps: sort, split into rows, split rows
 * into pages, draw each page. Rows refer to thumbnails by index, so the list must keep its sorted
 * order until the last page is drawn. Row heights drive both the page breaks and the final page
 * size, so the two agree.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Drawing.h"

namespace assetgen {

namespace {
constexpr int kCell = 132;  // thumbnail box
constexpr int kLabel = 22;  // two small text lines under it
constexpr int kColumns = 8;
constexpr int kHeading = 30;
constexpr int kMargin = 10;
// Pages stay small enough to read at full size in an image viewer.
constexpr int kMaxPageHeight = 1200;
constexpr int kRowHeight = kCell + kLabel;

// One line of a page: a group heading, or up to kColumns thumbnails of one group.
struct SheetRow {
  std::string heading;  // empty for a thumbnail row
  size_t first = 0, count = 0;
  int height() const { return heading.empty() ? kRowHeight : kHeading; }
};

// Expects the list sorted by group, since a group is taken as a run of equal names. A group of 19
// gives a heading and then rows of 8, 8 and 3.
std::vector<SheetRow> layOutRows(const std::vector<Thumbnail>& thumbnails) {
  std::vector<SheetRow> rows;
  for (size_t i = 0; i < thumbnails.size();) {
    rows.push_back({thumbnails[i].group, i, 0});
    size_t end = i;
    while (end < thumbnails.size() && thumbnails[end].group == thumbnails[i].group) ++end;
    for (; i < end; i += kColumns) rows.push_back({"", i, std::min<size_t>(kColumns, end - i)});
  }
  return rows;
}

// A heading never ends a page; a group cut by a page break gets its heading again.
std::vector<std::vector<SheetRow>> paginate(const std::vector<SheetRow>& rows) {
  std::vector<std::vector<SheetRow>> pages(1);
  int used = kMargin;
  std::string group;
  for (size_t r = 0; r < rows.size(); ++r) {
    const SheetRow& row = rows[r];
    // A heading also reserves the row below it, 30 + 154 = 184. At used = 1118 the heading alone
    // would fit in 1200, but 1302 does not, so it moves to the next page with its first row.
    int needed = row.height() + (row.heading.empty() ? 0 : kRowHeight);
    // The emptiness test keeps a row from opening a second page while the current one holds
    // nothing.
    if (used + needed > kMaxPageHeight && !pages.back().empty()) {
      pages.emplace_back();
      used = kMargin;
      if (row.heading.empty()) {
        // The zero count makes drawPage write the text and no cells.
        pages.back().push_back({group + " (continued)", 0, 0});
        used += kHeading;
      }
    }
    // Updated after the break test, so a continued heading names the group that was cut.
    if (!row.heading.empty()) group = row.heading;
    pages.back().push_back(row);
    used += row.height();
  }
  return pages;
}

void drawChecker(cairo_t* cr, int x, int y) {
  for (int cy = 0; cy < kCell; cy += 12)
    for (int cx = 0; cx < kCell; cx += 12) {
      double v = ((cx + cy) / 12) % 2 ? 0.30 : 0.36;
      cairo_set_source_rgb(cr, v, v, v + 0.03);
      // Tiles are shifted by 2 and the last one is cut to 8, so it ends at 130 and leaves a
      // 2-pixel frame inside the 132-pixel cell.
      cairo_rectangle(cr, x + cx + 2, y + cy + 2, std::min(12, kCell - 4 - cx), std::min(12, kCell - 4 - cy));
      cairo_fill(cr);
    }
}

void drawCell(cairo_t* cr, const Thumbnail& t, int x, int y) {
  // A checker behind each picture makes transparency and white art visible.
  drawChecker(cr, x, y);
  // Integer halves put the picture on whole pixels, so it is not resampled a second time.
  cairo_set_source_surface(cr, t.picture.surface(), x + (kCell - t.picture.width()) / 2,
                           y + (kCell - t.picture.height()) / 2);
  cairo_paint(cr);
  cairo_set_font_size(cr, 10);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_move_to(cr, x + 3, y + kCell + 9);
  cairo_show_text(cr, t.label.substr(0, 24).c_str());
  std::string size = std::to_string(t.sourceW) + "x" + std::to_string(t.sourceH);
  cairo_set_source_rgb(cr, 0.6, 0.7, 0.8);
  cairo_move_to(cr, x + 3, y + kCell + 19);
  cairo_show_text(cr, size.c_str());
}

Canvas drawPage(const std::vector<SheetRow>& rows, const std::vector<Thumbnail>& thumbnails) {
  // Rows start at y = 0, so this margin ends up below the last one.
  int height = kMargin;
  for (const SheetRow& row : rows) height += row.height();
  Canvas sheet(kColumns * kCell, height);
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.21);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  int y = 0;
  for (const SheetRow& row : rows) {
    if (!row.heading.empty()) {
      cairo_set_font_size(cr, 18);
      cairo_set_source_rgb(cr, 1, 0.85, 0.4);
      cairo_move_to(cr, 8, y + 22);
      cairo_show_text(cr, row.heading.c_str());
    }
    for (size_t k = 0; k < row.count; ++k)
      drawCell(cr, thumbnails[row.first + k], static_cast<int>(k) * kCell, y);
    y += row.height();
  }
  return sheet;
}
}  // namespace

Thumbnail makeThumbnail(const std::string& group, const std::string& label, const Canvas& picture) {
  // The 1.0 caps the scale, so small pictures are not enlarged. A 496x248 picture gets k = 0.25
  // and becomes 124x62, leaving 4 pixels free on either side.
  double k = std::min({1.0, double(kCell - 8) / picture.width(), double(kCell - 8) / picture.height()});
  // A very thin picture could round to zero: 1000x2 scales to a height of 0.248, which is raised
  // to 1.
  int w = std::max(1, int(std::lround(picture.width() * k))),
      h = std::max(1, int(std::lround(picture.height() * k)));
  Thumbnail t{group, label, Canvas(w, h), picture.width(), picture.height()};
  // The scale must come before the source is set, because cairo fixes a pattern to the transform
  // in force at that moment.
  cairo_scale(t.picture.cr(), k, k);
  cairo_set_source_surface(t.picture.cr(), picture.surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(t.picture.cr()), CAIRO_FILTER_GOOD);
  cairo_paint(t.picture.cr());
  return t;
}

std::vector<Canvas> makeContactSheets(std::vector<Thumbnail>& thumbnails) {
  // Reorders the caller's list; entries with equal group and label keep their incoming order.
  std::stable_sort(thumbnails.begin(), thumbnails.end(), [](const Thumbnail& a, const Thumbnail& b) {
    return a.group != b.group ? a.group < b.group : a.label < b.label;
  });
  std::vector<Canvas> pages;
  for (const auto& rows : paginate(layOutRows(thumbnails))) pages.push_back(drawPage(rows, thumbnails));
  return pages;
}

}  // namespace assetgen
