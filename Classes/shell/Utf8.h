#pragma once
// UTF-8 well-formedness, checked where texts enter the game from outside.
#include <string_view>

namespace shell {

// Shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace shell
