/*
 * Packs painted frames onto one page in three steps. layoutAtlas decides what to trim, which
 * frames to turn and where they go; composeAtlas copies the pixels to those places; atlasPlist
 * writes the same layout out as text. Frames and layout are matched by index, so composeAtlas must
 * get the same frames in the same order that layoutAtlas saw. Duplicate names and frames that do
 * not fit end in a RecipeError.
 */
#include "AtlasBuilder.h"

#include <algorithm>
#include <set>

#include "Drawing.h"
#include "PlistWriter.h"
#include "Recipe.h"
#include "RectPacker.h"

namespace assetgen {

namespace {

// Widens [start, start + length) by one pixel inside [0, total) when total - length is odd.
void evenMargin(int& start, int& length, int total) {
  // An even margin makes 2 * start + length - total even, so the centre offset is whole. In a
  // width of 10, start 3 and length 5 become 3 and 6, and the offset is (6 + 6 - 10) / 2 = 1. At
  // the far edge start moves instead; it is at least 1 there, because the margin is odd.
  if ((total - length) % 2 == 0) return;
  if (start + length < total)
    ++length;
  else
    --start, ++length;
}

std::string rectText(int x, int y, int w, int h) {
  return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
         std::to_string(h) + "}}";
}
std::string pairText(int a, int b) {
  return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

}  // namespace

PixelRect trimRect(const Canvas& picture) {
  PixelRect r = picture.opaqueBounds();
  if (r.w == 0) {
    // A blank picture keeps a tiny centred rectangle so the frame still exists.
    r.w = 2 - picture.width() % 2;
    // The side is 2 for an even size and 1 for an odd one, so it centres exactly: a height of 50
    // gives 2 at y = 24 and offset 0.
    r.h = 2 - picture.height() % 2;
    r.x = (picture.width() - r.w) / 2;
    r.y = (picture.height() - r.h) / 2;
    return r;
  }
  evenMargin(r.x, r.w, picture.width());
  evenMargin(r.y, r.h, picture.height());
  return r;
}

AtlasLayout layoutAtlas(const std::vector<AtlasFrame>& frames, const AtlasOptions& options) {
  AtlasLayout layout;
  std::vector<RectSize> sizes;
  std::set<std::string> names;
  for (const auto& f : frames) {
    if (!names.insert(f.name).second)
      throw RecipeError(f.where + ": frame painted twice in " + options.where);
    PlacedFrame placed;
    placed.name = f.name;
    placed.sourceW = f.picture.width();
    placed.sourceH = f.picture.height();
    placed.source = options.trim ? trimRect(f.picture) : PixelRect{0, 0, placed.sourceW, placed.sourceH};
    placed.offsetX = (2 * placed.source.x + placed.source.w - placed.sourceW) / 2;
    // Negated because picture rows count downwards and the offset upwards: in a height of 100, y =
    // 10 and h = 40 give -(20 + 40 - 100) / 2 = 20, above the centre.
    placed.offsetY = -(2 * placed.source.y + placed.source.h - placed.sourceH) / 2;
    // Standing frames lie down: the skyline packer fills rows of wide pieces more tightly.
    placed.rotated = options.rotate && f.mayRotate && placed.source.h > placed.source.w;
    placed.frame.w = placed.source.w;
    placed.frame.h = placed.source.h;
    // The footprint on the page, with the sides swapped for a turned frame; placed.frame keeps the
    // unturned size.
    int w = placed.rotated ? placed.source.h : placed.source.w;
    int h = placed.rotated ? placed.source.w : placed.source.h;
    if (w + options.padding > options.maxSide || h + options.padding > options.maxSide)
      throw RecipeError(f.where + ": " + std::to_string(w) + "x" + std::to_string(h) + " does not fit a " +
                        std::to_string(options.maxSide) + " page of " + options.where);
    sizes.push_back({w + options.padding, h + options.padding});
    layout.frames.push_back(placed);
  }
  auto packing = packOnSmallestPage(sizes, options.maxSide);
  if (!packing)
    throw RecipeError(options.where + ": the frames do not fit on one " + std::to_string(options.maxSide) +
                      "x" + std::to_string(options.maxSide) + " page");
  layout.width = packing->width;
  layout.height = packing->height;
  for (size_t i = 0; i < layout.frames.size(); ++i) {
    // Half the padding goes before the frame: with 2, neighbours have a pixel each, so 2 lie
    // between them.
    layout.frames[i].frame.x = packing->spots[i].x + options.padding / 2;
    layout.frames[i].frame.y = packing->spots[i].y + options.padding / 2;
  }
  return layout;
}

Canvas composeAtlas(const std::vector<AtlasFrame>& frames, const AtlasLayout& layout) {
  Canvas page(layout.width, layout.height);
  cairo_t* cr = page.cr();
  for (size_t i = 0; i < frames.size(); ++i) {
    const PlacedFrame& f = layout.frames[i];
    cairo_save(cr);
    cairo_translate(cr, f.frame.x, f.frame.y);
    if (f.rotated) {
      // Stored turned 90 degrees clockwise: source (x, y) lands at (h - 1 - y, x).
      cairo_translate(cr, f.frame.h, 0);
      cairo_rotate(cr, kPi / 2);
    }
    // The source is the whole untrimmed picture, so the clip is needed to keep its other pixels
    // off neighbouring frames. It is set after the turn and so uses unturned sizes.
    cairo_rectangle(cr, 0, 0, f.frame.w, f.frame.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, frames[i].picture.surface(), -f.source.x, -f.source.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // Replaces the page's pixels, alpha included, instead of blending; with the nearest filter
    // above this is a plain copy.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  return page;
}

std::string atlasPlist(const AtlasLayout& layout, const std::string& textureFileName) {
  PlistValue root = PlistValue::dict();
  PlistValue& framesDict = root.add("frames", PlistValue::dict());
  for (const auto& f : layout.frames) {
    PlistValue& d = framesDict.add(f.name, PlistValue::dict());
    // Width and height are the unturned ones even if rotated is true; a reader has to swap them to
    // find the area on the page.
    d.add("frame", PlistValue::string(rectText(f.frame.x, f.frame.y, f.frame.w, f.frame.h)));
    d.add("offset", PlistValue::string(pairText(f.offsetX, f.offsetY)));
    d.add("rotated", PlistValue::boolean(f.rotated));
    d.add("sourceColorRect", PlistValue::string(rectText(f.source.x, f.source.y, f.source.w, f.source.h)));
    d.add("sourceSize", PlistValue::string(pairText(f.sourceW, f.sourceH)));
  }
  PlistValue& meta = root.add("metadata", PlistValue::dict());
  meta.add("format", PlistValue::integerValue(2));
  meta.add("textureFileName", PlistValue::string(textureFileName));
  meta.add("size", PlistValue::string(pairText(layout.width, layout.height)));
  return writePlist(root);
}

}  // namespace assetgen
