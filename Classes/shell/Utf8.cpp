/*
 * Checks UTF-8 by decoding it character by character, and shortens text to a byte limit.
 * utf8Prefix looks only at continuation bits, so it relies on well-formed input.
 */
#include "shell/Utf8.h"

#include <cstdint>

namespace shell {

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    uint32_t cp = 0, minimum = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      // `minimum` is the smallest code point needing this length: C0 80 decodes to 0, below 0x80,
      // and is refused.
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end of the text before the loop could read past it.
    if (text.size() - i <= size_t(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string_view utf8Prefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte dropped. Cutting 61 C3 A9 to 2 bytes steps back from A9 to C3 and
  // keeps only 61.
  size_t end = maxBytes;
  // Continuation bytes belong to the character that starts before them.
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace shell
