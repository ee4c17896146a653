/*
 * Turns a string into positioned glyph quads from a bitmap font and draws them. The setters store
 * a value and run layout(), which breaks the text into lines, places each visible glyph and sets
 * the content size. draw() only replays the stored quads, so a change to the text, width or
 * alignment must go through layout() to show. Without a font the label is empty and draws nothing.
 */
#include <algorithm>

#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "TextLayout.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng {

BitmapLabel::BitmapLabel(const std::string& text, const std::string& fntFile, float width,
                         TextAlignment alignment)
    : text_(text),
      fntFile_(fntFile),
      font_(FontCache::instance().bitmapFont(fntFile)),
      width_(width),
      alignment_(alignment) {
  anchor_ = {0.5f, 0.5f};
  layout();
}

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
  return detail::autoreleased(new BitmapLabel(text, fntFile, width, alignment));
}

void BitmapLabel::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void BitmapLabel::setAlignment(TextAlignment a) {
  alignment_ = a;
  layout();
}

void BitmapLabel::setWidth(float width) {
  width_ = width;
  layout();
}

void BitmapLabel::layout() {
  glyphs_.clear();
  if (!font_ || text_.empty()) {
    setContentSize({});
    return;
  }
  const BitmapFont& font = *font_;
  // Keeps only the first missing character, so one layout logs at most one line however many are
  // absent.
  char32_t missing = 0;
  AdvanceFn advance = [&](char32_t previous, char32_t c) {
    const FontGlyph* g = font.glyph(int(c));
    if (!g) {
      if (!missing) missing = c;
      return 0.f;
    }
    // Kerning is part of the advance, so line breaking and the pen loop below measure text alike.
    return g->xAdvance + (previous ? font.kerning(int(previous), int(c)) : 0.f);
  };
  std::vector<TextLine> lines = breakLines(decodeUtf8(text_), width_, advance);

  float boxWidth = width_;
  // With no width given, the box shrinks to the longest line, and alignment works within that.
  if (boxWidth <= 0) {
    boxWidth = 0;
    for (const TextLine& line : lines) boxWidth = std::max(boxWidth, line.width);
  }
  float lineHeight = font.getLineHeight();
  float height = lineHeight * float(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    float pen = alignedLeft(alignment_, boxWidth, lines[i].width);
    float lineTop = lineHeight * float(i);  // y down from the label's top
    char32_t previous = 0;
    for (char32_t c : lines[i].chars) {
      const FontGlyph* g = font.glyph(int(c));
      // A glyph without area, such as a typical space, gets no quad but still moves the pen.
      if (g && g->rect.size.width > 0 && g->rect.size.height > 0) {
        float kern = previous ? font.kerning(int(previous), int(c)) : 0.f;
        // Font offsets run down from the line's top while node coordinates run up, hence the flip.
        // With two lines of height 32, a glyph 20 high with yOffset 4 on the second line has its
        // bottom at 64 - 32 - 4 - 20 = 8.
        Rect quad(pen + kern + g->xOffset, height - lineTop - g->yOffset - g->rect.size.height,
                  g->rect.size.width, g->rect.size.height);
        glyphs_.push_back({quad, g->rect, g->page});
      }
      // The quad used kern without moving the pen; advance() now adds it once, together with
      // xAdvance.
      pen += advance(previous, c);
      previous = c;
    }
  }
  if (missing) logLine("BitmapLabel: font \"%s\" has no glyph U+%04X", fntFile_.c_str(), unsigned(missing));
  setContentSize({boxWidth, height});
}

void BitmapLabel::draw(RenderContext& ctx) {
  if (!font_) return;
  Color4B color = drawColor(ctx, blend_.src == BF_ONE);
  for (const PlacedGlyph& g : glyphs_) {
    Texture* page = font_->pageTexture(g.page);
    if (!page) continue;
    Vec2 pos[4], uv[4];
    quadCorners(g.quad, pos);
    quadTexCoords(*page, g.source, uv);
    ctx.drawQuad(page, pos, uv, color, blend_);
  }
}

}  // namespace eng
