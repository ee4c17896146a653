/*
 * Turns a built-in table of glyph patterns into a PNG page and the text description that maps
 * character codes to rectangles on it. One loop places each glyph in a grid cell, paints it into
 * an in-memory RGBA buffer and adds the matching char line, so picture and metrics come from the
 * same x and y. Both results reach disk only after the loop, the page first.
 */
#include "DemoFont.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/ReplaceFile.h"
#include "engine/Texture.h"

namespace app::demo {
namespace {

// Rows run top to bottom and columns left to right; each string needs at least five characters,
// since paintGlyph reads that many without checking the length.
struct GlyphBits {
  char ch;
  std::array<const char*, 7> rows;
};

// Order sets only the cell a glyph lands in. A character absent here gets no char line, so text
// drawn with this font must keep to these and the space.
constexpr std::array kGlyphs = {
    GlyphBits{'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    GlyphBits{'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    GlyphBits{'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    GlyphBits{'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    GlyphBits{'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    GlyphBits{'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    GlyphBits{'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    GlyphBits{'D', {"11100", "10010", "10001", "10001", "10001", "10010", "11100"}},
    GlyphBits{'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    GlyphBits{'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    GlyphBits{'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    GlyphBits{'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    GlyphBits{'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    GlyphBits{'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    GlyphBits{'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    GlyphBits{'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    GlyphBits{'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    GlyphBits{'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    GlyphBits{'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
};

// With 3-pixel blocks a glyph is 15x21 in an 18x24 cell; the spare block at the right and bottom
// keeps neighbours apart. 256 / 18 gives 14 cells a row.
constexpr int kGlyphW = 5 * kFontPixel, kGlyphH = 7 * kFontPixel;
constexpr int kCellW = kGlyphW + kFontPixel, kCellH = kGlyphH + kFontPixel;
constexpr int kPageW = 256, kPageH = 64;
constexpr int kPerRow = kPageW / kCellW;

void paintGlyph(std::vector<uint8_t>& rgba, const GlyphBits& g, int x0, int y0) {
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 5; ++col) {
      if (g.rows[size_t(row)][col] != '1') continue;
      for (int dy = 0; dy < kFontPixel; ++dy) {
        for (int dx = 0; dx < kFontPixel; ++dx) {
          // Four bytes per pixel, rows stored from the top. Unset bits are skipped and stay
          // transparent from the zeroed page.
          size_t at = (size_t(y0 + row * kFontPixel + dy) * kPageW + size_t(x0 + col * kFontPixel + dx)) * 4;
          rgba[at] = rgba[at + 1] = rgba[at + 2] = rgba[at + 3] = 255;
        }
      }
    }
  }
}

}  // namespace

bool writeDemoFont(const std::string& dir) {
  static_assert(kPerRow * (kPageH / kCellH) >= int(kGlyphs.size()), "the page holds every glyph");
  std::vector<uint8_t> page(size_t(kPageW) * kPageH * 4, 0);
  std::ostringstream fnt;
  // The count is one more than the table because the space has its own line: no pixels, just an
  // advance of one cell.
  fnt << "info face=\"DemoBlocks\" size=" << kGlyphH << "\n"
      << "common lineHeight=" << kCellH + 2 << " base=" << kGlyphH << " scaleW=" << kPageW
      << " scaleH=" << kPageH << " pages=1\n"
      << "page id=0 file=\"" << kFontPage << "\"\n"
      << "chars count=" << kGlyphs.size() + 1 << "\n"
      << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" << kCellW << " page=0\n";
  // Index 14, the '5', wraps to x=0, y=24.
  for (size_t i = 0; i < kGlyphs.size(); ++i) {
    int x = int(i % kPerRow) * kCellW, y = int(i / kPerRow) * kCellH;
    paintGlyph(page, kGlyphs[i], x, y);
    fnt << "char id=" << int(kGlyphs[i].ch) << " x=" << x << " y=" << y << " width=" << kGlyphW
        << " height=" << kGlyphH << " xoffset=0 yoffset=0 xadvance=" << kCellW << " page=0\n";
  }
  std::string error;
  // A failure here leaves the description unwritten; a later failure leaves the new page behind
  // without it.
  if (!eng::writePng(dir + "/" + kFontPage, kPageW, kPageH, page, error)) {
    eng::logLine("Demo: cannot write its font page: %s", error.c_str());
    return false;
  }
  // Written like the page: never through a link at its name.
  const std::string text = fnt.str();
  if (!eng::replaceFile(dir + "/" + kFontFile, std::vector<uint8_t>(text.begin(), text.end()), error)) {
    eng::logLine("Demo: cannot write %s/%s: %s", dir.c_str(), kFontFile, error.c_str());
    return false;
  }
  return true;
}

}  // namespace app::demo
