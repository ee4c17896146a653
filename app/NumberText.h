#pragma once
// Numbers read from outside text (the command line, a recording): the whole text is the number.
#include <charconv>
#include <string>

namespace app {

// The whole text as one number, nothing before or after it (no sign on an unsigned one).
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// A frame size "WxH" with each side 16..8192 pixels; false (width and height then unspecified) otherwise.
inline bool parseFrameSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  return x != std::string::npos && parseNumber(text.substr(0, x), width) &&
         parseNumber(text.substr(x + 1), height) && width >= 16 && height >= 16 && width <= 8192 &&
         height <= 8192;
}

}  // namespace app
