#pragma once
// Texts handed out as C strings that callers keep for the rest of the run.
#include <string>

namespace shell {

// A stable home for the text: the same pointer for every equal text, valid until the program ends.
const char* keepForTheRun(std::string text);

}  // namespace shell
