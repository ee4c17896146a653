#pragma once
// Outside text as an error message may show it: at most the first 80 characters, bytes that are not
// printable ASCII written as \xNN, so a message never carries raw bytes of a file or argument to the
// terminal.
#include <string>

namespace app {

inline constexpr size_t kQuotedTextLimit = 80;

// The text between single quotes, shortened with "..." when it is longer than the limit.
std::string quotedText(const std::string& text);

}  // namespace app
