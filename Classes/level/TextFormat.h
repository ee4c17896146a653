#pragma once
// Texts of the level scene put together in growing strings, so that no translation is ever cut short.
#include <string>

namespace level {

// printf into a string of whatever length the text needs.
std::string textf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A host text that carries one number ("in %d moves"): its first "%d" becomes the number. The text is
// never used as a printf format, so a translation with other '%' signs shows as written.
std::string withNumber(const std::string& text, int number);

}  // namespace level
