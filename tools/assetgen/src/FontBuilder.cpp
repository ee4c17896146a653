/*
 * Makes a bitmap font in two stages: a recipe is reduced to a FontSpec, then buildFont renders,
 * packs and describes the glyphs. Each character is looked up in the main face and then in the
 * fallback, drawn as an outline with a shaded fill on its own small canvas, and later copied to
 * its packed place on the page. The glyph list, the size list and the packed spots are matched by
 * index, so their order must stay the same throughout. The text and the page belong together,
 * since the text holds pixel positions on that page.
 */
#include "FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>
#include <vector>

#include "Drawing.h"
#include "FontFiles.h"
#include "Recipe.h"
#include "RectPacker.h"

namespace assetgen {

// For "font_24pt_green.fnt" with no overrides this gives size 24, a green fill and an outline 24 /
// 12 = 2 pixels wide.
FontSpec fontSpecFromRecipe(const Recipe& recipe) {
  FontSpec spec;
  spec.faceFile = fontFileForFace(recipe);
  std::smatch m;
  // Stays 0 when the name has no size, which the range check rejects unless size= supplies one.
  int sizeFromName = 0;
  if (std::regex_search(recipe.name, m, std::regex("_(\\d+)pt"))) sizeFromName = std::stoi(m[1]);
  spec.size = recipe.integer("size", sizeFromName);
  if (spec.size < 6 || spec.size > 128) recipe.fail("font size must be 6..128 (from the name or size=)");
  // The colour word follows the size in the name; coins are gold, no word means white for tinting.
  std::string colourName = "white";
  if (std::regex_search(recipe.name, m, std::regex("pt_([a-z]+)\\.fnt$")))
    colourName = m[1] == "coins" ? "gold" : std::string(m[1]);
  // Works on a copy because the recipe is const. try_emplace adds the colour from the name only
  // when the recipe has no colour= of its own, so an explicit one wins.
  Recipe named = recipe;
  named.params.try_emplace("colour", colourName);
  spec.fill = namedColour(named, "colour", colourName);
  spec.outline = namedColour(named, "outline", "navy");
  // The darkening applies to an outline= from the recipe as well as to the default navy.
  spec.outline = darken(spec.outline, 0.4);
  // The integer division gives 0 for sizes below 12, so the minimum keeps a one-pixel rim there.
  spec.outlineWidth = recipe.integer("stroke", std::max(1, spec.size / 12));
  return spec;
}

namespace {

// Must outlive the faces opened from it, because FT_Done_FreeType also destroys faces that are
// still open. buildFont declares it before them, so it is destroyed last.
struct FtLibrary {
  FT_Library lib = nullptr;
  FtLibrary() { FT_Init_FreeType(&lib); }
  ~FtLibrary() { FT_Done_FreeType(lib); }
};
struct FtFace {
  FT_Face face = nullptr;
  ~FtFace() {
    if (face) FT_Done_Face(face);
  }
};
struct GlyphFree {
  void operator()(FT_Glyph g) const { FT_Done_Glyph(g); }
};
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphFree>;

// Latin with its accented letters, Cyrillic, and the typographic punctuation translators use.
std::vector<unsigned> characterSet() {
  // Codes 127 to 159 are skipped because they are control characters. The ranges do not overlap,
  // so no code is listed twice.
  std::vector<unsigned> set;
  for (unsigned c = 32; c < 127; ++c) set.push_back(c);
  for (unsigned c = 160; c < 256; ++c) set.push_back(c);
  for (unsigned c = 0x401; c < 0x460; ++c) set.push_back(c);
  for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu})
    set.push_back(c);
  return set;
}

// A blank glyph, such as the space, keeps the 1x1 placeholder picture and zero offsets; only its
// code and advance count.
struct RenderedGlyph {
  unsigned code = 0;
  Canvas picture{1, 1};
  int xoffset = 0, yoffset = 0, xadvance = 0;
  bool blank = false;
};

// Copies an 8-bit FreeType bitmap into a cairo A8 surface usable as a mask.
cairo_surface_t* maskFromBitmap(const FT_Bitmap& bm) {
  // The size is at least 1x1 even for an empty bitmap. The caller owns the returned surface and
  // must destroy it.
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1u, bm.width), std::max(1u, bm.rows));
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Rows are copied one at a time because FreeType's pitch and cairo's stride may differ. The
  // flush before and the mark_dirty after are what cairo requires around direct pixel access.
  for (unsigned y = 0; y < bm.rows; ++y) std::memcpy(dst + y * stride, bm.buffer + y * bm.pitch, bm.width);
  cairo_surface_mark_dirty(s);
  return s;
}

// Works on a copy, so the source glyph can be rendered twice, once with a stroker for the rim and
// once without for the fill. The final 1 in both conversion calls lets FreeType free the glyph it
// replaces, leaving a single glyph for the returned pointer to own.
GlyphPtr bitmapGlyph(FT_Glyph source, FT_Stroker stroker) {
  FT_Glyph g = nullptr;
  FT_Glyph_Copy(source, &g);
  if (stroker) FT_Glyph_StrokeBorder(&g, stroker, 0, 1);
  FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1);
  return GlyphPtr(g);
}

RenderedGlyph renderGlyph(FT_Face face, unsigned code, FT_UInt index, const FontSpec& spec, int base) {
  RenderedGlyph out;
  out.code = code;
  FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
  // Advances are in 1/64 pixel, and adding 32 rounds to the nearest: 880 becomes 912 >> 6 = 14.
  // The outline does not widen the advance.
  out.xadvance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  if (face->glyph->outline.n_points == 0) {
    out.blank = true;
    return out;
  }
  FT_Glyph glyph = nullptr;
  FT_Get_Glyph(face->glyph, &glyph);
  GlyphPtr owner(glyph);
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(face->glyph->library, &stroker);
  // The radius is also in 1/64 pixel, so an outline of 2 is passed as 128.
  FT_Stroker_Set(stroker, spec.outlineWidth * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  GlyphPtr rim = bitmapGlyph(glyph, stroker);
  GlyphPtr fill = bitmapGlyph(glyph, nullptr);
  FT_Stroker_Done(stroker);
  auto rimBm = reinterpret_cast<FT_BitmapGlyph>(rim.get());
  auto fillBm = reinterpret_cast<FT_BitmapGlyph>(fill.get());

  // The canvas takes the size of the rim bitmap, the larger of the two, and the fill is placed
  // inside it.
  out.picture = Canvas(std::max(1u, rimBm->bitmap.width), std::max(1u, rimBm->bitmap.rows));
  cairo_t* cr = out.picture.cr();
  cairo_surface_t* rimMask = maskFromBitmap(rimBm->bitmap);
  setColour(cr, spec.outline);
  cairo_mask_surface(cr, rimMask, 0, 0);
  cairo_surface_destroy(rimMask);

  // Fill shaded from a light top to the named colour at the baseline, like glass lettering.
  double fx = fillBm->left - rimBm->left, fy = rimBm->top - fillBm->top;
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, fy, 0, fy + fillBm->bitmap.rows);
  addStop(shade, 0, lighten(spec.fill, 0.6));
  addStop(shade, 0.55, spec.fill);
  addStop(shade, 1, darken(spec.fill, 0.15));
  cairo_set_source(cr, shade);
  cairo_surface_t* fillMask = maskFromBitmap(fillBm->bitmap);
  cairo_mask_surface(cr, fillMask, fx, fy);
  cairo_surface_destroy(fillMask);
  cairo_pattern_destroy(shade);

  out.xoffset = rimBm->left;
  // Turns a height above the baseline into a distance below the top of the line: base 25 and top
  // 20 give 5.
  out.yoffset = base - rimBm->top;
  return out;
}

}  // namespace

BuiltFont buildFont(const FontSpec& spec, const std::string& pageFileName, const std::string& where) {
  FtLibrary ft;
  FtFace main, fallback;
  if (FT_New_Face(ft.lib, spec.faceFile.c_str(), 0, &main.face) != 0)
    throw RecipeError(where + ": cannot open font " + spec.faceFile);
  if (FT_New_Face(ft.lib, kDejaVuSansBold, 0, &fallback.face) != 0)
    throw RecipeError(where + ": cannot open fallback font " + std::string(kDejaVuSansBold));
  FT_Set_Pixel_Sizes(main.face, 0, spec.size);
  FT_Set_Pixel_Sizes(fallback.face, 0, spec.size);
  // Both metrics are rounded up to whole pixels, then widened by the outline: an ascender of 1410
  // gives 1473 >> 6 = 23, plus 2 is a base of 25. They come from the main face alone, so fallback
  // glyphs share its baseline.
  int base = static_cast<int>((main.face->size->metrics.ascender + 63) >> 6) + spec.outlineWidth;
  int lineHeight = static_cast<int>((main.face->size->metrics.height + 63) >> 6) + spec.outlineWidth;

  std::vector<RenderedGlyph> glyphs;
  for (unsigned code : characterSet()) {
    FT_Face face = main.face;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // FreeType returns index 0 for a character the face lacks.
    if (index == 0) {
      face = fallback.face;
      index = FT_Get_Char_Index(face, code);
    }
    // A character in neither face is left out of the font without an error.
    if (index == 0) continue;
    glyphs.push_back(renderGlyph(face, code, index, spec, base));
  }

  // Blank glyphs still get a zero-sized entry, which keeps indices aligned with the glyph list.
  // The others ask for 2 extra pixels each way, a one-pixel margin on every side that stops
  // neighbours bleeding together when the page is filtered.
  std::vector<RectSize> sizes;
  for (const auto& g : glyphs)
    sizes.push_back(g.blank ? RectSize{0, 0} : RectSize{g.picture.width() + 2, g.picture.height() + 2});
  auto packing = packOnSmallestPage(sizes, 2048);
  if (!packing) throw RecipeError(where + ": glyphs do not fit a 2048x2048 page");

  BuiltFont font{"", Canvas(packing->width, packing->height), static_cast<int>(glyphs.size())};
  std::string& t = font.fntText;
  t += "info face=\"" + std::string(main.face->family_name) + "\" size=" + std::to_string(spec.size) +
       " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
  t += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
       " scaleW=" + std::to_string(packing->width) + " scaleH=" + std::to_string(packing->height) +
       " pages=1 packed=0\n";
  t += "page id=0 file=\"" + pageFileName + "\"\n";
  t += "chars count=" + std::to_string(glyphs.size()) + "\n";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto& g = glyphs[i];
    // The 1 steps over the margin, so the recorded position is that of the picture itself.
    int x = g.blank ? 0 : packing->spots[i].x + 1, y = g.blank ? 0 : packing->spots[i].y + 1;
    int w = g.blank ? 0 : g.picture.width(), h = g.blank ? 0 : g.picture.height();
    if (!g.blank) {
      cairo_set_source_surface(font.page.cr(), g.picture.surface(), x, y);
      cairo_paint(font.page.cr());
    }
    t += "char id=" + std::to_string(g.code) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
         " width=" + std::to_string(w) + " height=" + std::to_string(h) +
         " xoffset=" + std::to_string(g.xoffset) + " yoffset=" + std::to_string(g.yoffset) +
         " xadvance=" + std::to_string(g.xadvance) + " page=0 chnl=15\n";
  }

  std::vector<std::string> kerning;
  if (FT_HAS_KERNING(main.face)) {
    // Tries each ordered pair of the printable ASCII characters after the space, 94 x 94 in all.
    // Accented, Cyrillic and fallback-face pairs get no kerning.
    for (unsigned a = 33; a < 127; ++a)
      for (unsigned b = 33; b < 127; ++b) {
        FT_Vector k;
        FT_Get_Kerning(main.face, FT_Get_Char_Index(main.face, a), FT_Get_Char_Index(main.face, b),
                       FT_KERNING_DEFAULT, &k);
        // Converts 1/64 pixel to whole pixels, so -128 becomes -2; zero amounts are not written.
        int amount = static_cast<int>(k.x >> 6);
        if (amount != 0)
          kerning.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                            " amount=" + std::to_string(amount) + "\n");
      }
  }
  if (!kerning.empty()) {
    t += "kernings count=" + std::to_string(kerning.size()) + "\n";
    for (const auto& k : kerning) t += k;
  }
  return font;
}

}  // namespace assetgen
