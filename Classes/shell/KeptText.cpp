/*
 * Interns texts in a set whose nodes never move, so earlier pointers survive later insertions.
 */
#include "shell/KeptText.h"

#include <set>

namespace shell {

const char* keepForTheRun(std::string text) {
  static std::set<std::string> kept;
  return kept.insert(std::move(text)).first->c_str();
}

}  // namespace shell
