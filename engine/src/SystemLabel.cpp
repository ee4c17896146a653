/*
 * Renders text with FreeType into a texture and draws that texture as one quad. The constructor
 * and the setters all end in render(), which finds the face, breaks the text into lines, sizes a
 * pixel buffer, copies the glyphs in and hands the buffer to a new texture. The pixels are white
 * with the glyph coverage as alpha, and the color is supplied at draw time. A null texture_ means
 * there is nothing to draw.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "SystemFonts.h"
#include "TextLayout.h"
#include "engine/Labels.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// Keeps a label's texture within what every backend accepts.
constexpr int kMaxTextureSide = 4096;
constexpr float kMaxPixelSize = 512;

// Rounds up so that a fraction of a pixel is not cut off: 100.2 gives 101, 0 gives 1 and 5000
// gives 4096.
int clampSide(float v) {
  return std::clamp(int(std::ceil(v)), 1, kMaxTextureSide);
}

// Coverage of one rendered glyph, clipped to the label's pixels.
void blitGlyph(const FT_Bitmap& bitmap, int left, int top, int width, int height,
               std::vector<uint8_t>& rgba) {
  // The copy below reads one byte per pixel, top row first. Other pixel modes, bitmaps without a
  // buffer and negative pitches (rows stored bottom up) are skipped.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer || bitmap.pitch < int(bitmap.width)) return;
  for (int row = 0; row < int(bitmap.rows); ++row) {
    int y = top + row;
    if (y < 0 || y >= height) continue;
    const uint8_t* src = bitmap.buffer + size_t(row) * size_t(bitmap.pitch);
    for (int col = 0; col < int(bitmap.width); ++col) {
      int x = left + col;
      if (x < 0 || x >= width) continue;
      uint8_t& alpha = rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
      // Neighboring glyph boxes can overlap, so the stronger coverage stays: 200 followed by 40
      // remains 200.
      alpha = std::max(alpha, src[col]);
    }
  }
}

}  // namespace

SystemLabel::SystemLabel(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment hAlign, VerticalTextAlignment vAlign)
    : text_(text),
      fontName_(fontName),
      fontSize_(fontSize),
      dimensions_(dimensions),
      hAlign_(hAlign),
      vAlign_(vAlign) {
  anchor_ = {0.5f, 0.5f};
  render();
}

SystemLabel::~SystemLabel() {
  if (texture_) texture_->release();
}

SystemLabel* SystemLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                 Size dimensions, TextAlignment hAlign, VerticalTextAlignment vAlign) {
  return detail::autoreleased(new SystemLabel(text, fontName, fontSize, dimensions, hAlign, vAlign));
}

void SystemLabel::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  render();
}

void SystemLabel::setDimensions(Size d) {
  dimensions_ = d;
  render();
}

void SystemLabel::setHorizontalAlignment(TextAlignment a) {
  hAlign_ = a;
  render();
}

// Drops the old texture first, so each early return leaves a label that has the requested
// dimensions and draws nothing.
void SystemLabel::render() {
  if (texture_) texture_->release();
  texture_ = nullptr;
  setContentSize(dimensions_);
  FT_Face face = systemFontFace(resolveSystemFontPath(fontName_));
  if (!face || text_.empty()) return;
  // Rounded and kept within 1 to 512: a size of 0.3 becomes 1 and 600 becomes 512.
  auto pixelSize = FT_UInt(std::clamp(std::lround(fontSize_), 1L, long(kMaxPixelSize)));
  // The face is shared with other labels that may have set another size, so it is set on each
  // render.
  if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return;
  // FreeType gives these in 1/64 pixel: 1216 means 19 pixels.
  float ascender = float(face->size->metrics.ascender) / 64.f;
  float lineHeight = float(face->size->metrics.height) / 64.f;

  std::map<char32_t, float> advances;
  auto kerning = [&](char32_t previous, char32_t c) {
    if (!previous || !FT_HAS_KERNING(face)) return 0.f;
    FT_Vector delta{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, previous), FT_Get_Char_Index(face, c), FT_KERNING_DEFAULT,
                   &delta);
    return float(delta.x) / 64.f;
  };
  // The glyph's own advance is cached by character. Kerning depends on the pair, so it is added
  // outside the cache.
  AdvanceFn advance = [&](char32_t previous, char32_t c) {
    auto it = advances.find(c);
    if (it == advances.end()) {
      float a = FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0 ? float(face->glyph->advance.x) / 64.f : 0.f;
      it = advances.emplace(c, a).first;
    }
    return it->second + kerning(previous, c);
  };
  std::vector<TextLine> lines = breakLines(decodeUtf8(text_), dimensions_.width, advance);
  float textWidth = 0;
  for (const TextLine& line : lines) textWidth = std::max(textWidth, line.width);
  float textHeight = lineHeight * float(lines.size());
  // A dimension of 0 fits the text on that axis: {200, 0} with three lines of 24 pixels gives a
  // 200x72 texture.
  int width = clampSide(dimensions_.width > 0 ? dimensions_.width : textWidth);
  int height = clampSide(dimensions_.height > 0 ? dimensions_.height : textHeight);

  // Negative when the text is taller than the box and not top aligned: 60 pixels centered in 40
  // start at -10, and blitGlyph clips what sticks out.
  float top = 0;
  if (vAlign_ == VerticalTextAlignment::Center) top = (float(height) - textHeight) * 0.5f;
  if (vAlign_ == VerticalTextAlignment::Bottom) top = float(height) - textHeight;

  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 255);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    float baseline = std::round(top + lineHeight * float(i) + ascender);
    float pen = alignedLeft(hAlign_, float(width), lines[i].width);
    char32_t previous = 0;
    for (char32_t c : lines[i].chars) {
      // The glyph is shifted by the kerning, and advance() below includes the same amount: pen 20,
      // kerning -1 and advance 10 draw at 19 and move the pen to 29.
      float x = pen + kerning(previous, c);
      if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        // bitmap_top counts up from the baseline while rows count down, hence the subtraction:
        // baseline 19 and bitmap_top 14 start at row 5.
        blitGlyph(slot->bitmap, int(std::lround(x)) + slot->bitmap_left, int(baseline) - slot->bitmap_top,
                  width, height, rgba);
      }
      pen += advance(previous, c);
      previous = c;
    }
  }
  texture_ = Texture::createWithPixels(width, height, std::move(rgba));
  // The new texture is autoreleased; this reference keeps it until the next render() or the
  // destructor.
  texture_->retain();
  setContentSize({float(width), float(height)});
}

void SystemLabel::draw(RenderContext& ctx) {
  if (!texture_) return;
  Vec2 pos[4], uv[4];
  quadCorners(Rect(0, 0, contentSize_.width, contentSize_.height), pos);
  quadTexCoords(*texture_, Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())),
                uv);
  ctx.drawQuad(texture_, pos, uv, drawColor(ctx, blend_.src == BF_ONE), blend_);
}

}  // namespace eng
