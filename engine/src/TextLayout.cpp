/*
 * Decodes UTF-8 into code points and breaks them into lines with measured widths. breakLines()
 * splits at newlines and, when given a positive width, passes each paragraph to wrapParagraph(),
 * which fills lines word by word. Widths come from the caller's advance function, so nothing here
 * depends on a font library.
 */
#include "TextLayout.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The pieces between separators; n separators give n + 1 pieces.
std::vector<std::u32string> splitOn(const std::u32string& text, char32_t separator) {
  std::vector<std::u32string> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    // The last piece is pushed before returning, so "" gives one empty piece and "a\n" split at
    // the newline gives "a" and "".
    pieces.push_back(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
    if (end == std::u32string::npos) return pieces;
    start = end + 1;
  }
}

// Greedy fill: a word joins the line while the joined text still fits. The space at a break is
// dropped, while repeated spaces inside a line survive as empty words.
void wrapParagraph(const std::u32string& paragraph, float maxWidth, const AdvanceFn& advance,
                   std::vector<TextLine>& out) {
  auto push = [&](std::u32string chars) {
    float width = measureLine(chars, advance);
    out.push_back({std::move(chars), width});
  };
  std::u32string current;
  // Tells "no word yet" from an empty first word, so a leading space is kept.
  bool started = false;
  for (std::u32string& word : splitOn(paragraph, U' ')) {
    std::u32string candidate = started ? current + U' ' + word : word;
    if (!started || measureLine(candidate, advance) <= maxWidth) {
      current = std::move(candidate);
      started = true;
    } else {
      push(std::move(current));
      current = std::move(word);
    }
    // A word wider than the line is cut where it stops fitting (at least one character per line).
    while (current.size() > 1 && measureLine(current, advance) > maxWidth) {
      // Starting at 1 guarantees progress even when one character is too wide. With characters of
      // 10 and a width of 35, "abcdefgh" gives "abc" and "def"; "gh" stays in current for the next
      // word to join.
      size_t fits = 1;
      while (fits < current.size() && measureLine(current.substr(0, fits + 1), advance) <= maxWidth) ++fits;
      push(current.substr(0, fits));
      current.erase(0, fits);
    }
  }
  push(std::move(current));
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // The top bits of the first byte tell how many bytes follow. E2 82 AC has extra 2, so the mask
    // 0x0F leaves 2, and adding six bits twice gives 0x82 and then 0x20AC.
    auto byte = uint8_t(text[i]);
    int extra = byte < 0x80           ? 0
                : (byte >> 5) == 0x6  ? 1
                : (byte >> 4) == 0xE  ? 2
                : (byte >> 3) == 0x1E ? 3
                                      : -1;
    // A stray or cut-off sequence costs one byte, so decoding resumes at the very next one.
    if (extra < 0 || i + size_t(extra) >= text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = uint8_t(text[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    // Rejects values written with more bytes than needed, surrogates and values past the Unicode
    // range: C0 80 decodes to 0, below the two-byte minimum of 0x80.
    if (!ok || cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

float measureLine(const std::u32string& chars, const AdvanceFn& advance) {
  float width = 0;
  char32_t previous = 0;
  for (char32_t c : chars) {
    width += advance(previous, c);
    previous = c;
  }
  return width;
}

std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, const AdvanceFn& advance) {
  std::vector<TextLine> lines;
  for (std::u32string& paragraph : splitOn(text, U'\n')) {
    // Both branches give an empty paragraph a line of its own, so blank lines keep their height.
    if (maxWidth > 0) {
      wrapParagraph(paragraph, maxWidth, advance, lines);
    } else {
      float width = measureLine(paragraph, advance);
      lines.push_back({std::move(paragraph), width});
    }
  }
  return lines;
}

// The result is negative when the line is wider than the box: 130 centered in 100 starts at -15.
float alignedLeft(TextAlignment alignment, float boxWidth, float lineWidth) {
  switch (alignment) {
    case TextAlignment::Center:
      return (boxWidth - lineWidth) * 0.5f;
    case TextAlignment::Right:
      return boxWidth - lineWidth;
    default:
      return 0;
  }
}

}  // namespace eng
