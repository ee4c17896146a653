#pragma once
// Line breaking shared by the bitmap-font and system-font labels.
#include <functional>
#include <string>
#include <vector>

#include "engine/Labels.h"

namespace eng {

// Invalid UTF-8 bytes become U+FFFD, so bad text still lays out.
std::u32string decodeUtf8(const std::string& text);

struct TextLine {
  std::u32string chars;
  float width = 0;
};

// Pen advance of `c` following `previous` (0 at the start of a line), kerning included.
using AdvanceFn = std::function<float(char32_t previous, char32_t c)>;

float measureLine(const std::u32string& chars, const AdvanceFn& advance);
// Splits at '\n'; with maxWidth > 0 also wraps at spaces, and inside a word that is wider than a line.
std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, const AdvanceFn& advance);
// Left edge of a line of `lineWidth` inside a box of `boxWidth`.
float alignedLeft(TextAlignment alignment, float boxWidth, float lineWidth);

}  // namespace eng
