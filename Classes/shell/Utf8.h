#pragma once
// UTF-8 well-formedness, checked where texts enter the game from outside.
#include <cstddef>
#include <string_view>

namespace shell {

// Shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// The longest start of `text` of at most `maxBytes` that cuts no character in two.
std::string_view utf8Prefix(std::string_view text, size_t maxBytes);

}  // namespace shell
