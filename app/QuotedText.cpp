/*
 * Builds a printable copy for people to read, not to parse back: quotes and backslashes in the
 * text pass through unescaped.
 */
#include "QuotedText.h"

#include <cstdio>

namespace app {

std::string quotedText(const std::string& text) {
  std::string out = "'";
  for (size_t i = 0; i < text.size() && i < kQuotedTextLimit; ++i) {
    // Without the cast, a byte such as 0xe9 could be negative and not print as \xe9.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  if (text.size() > kQuotedTextLimit) out += "...";
  return out + "'";
}

}  // namespace app
