/*
 * Turns a requested language or the locale environment into a code and region, and those into the
 * list of resource folders to search. Choosing goes through parsing, so a command-line value and
 * an environment value meet the same checks. Text that fails them becomes the empty Language, for
 * which the folder list holds only the English folder.
 */
#include "LanguageChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/Log.h"

namespace host {
namespace {

bool allLetters(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

std::string fromEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so the next name is tried.
    if (!value || !*value) continue;
    std::string text = value;
    // "de:fr" gives "de"; without a colon, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find(':'));
  }
  return "";
}

}  // namespace

Language parseLanguage(const std::string& text) {
  // "de_AT.UTF-8@euro" is cut to "de_AT" here and then split into "de" and "AT".
  std::string s = text.substr(0, text.find_first_of(".@"));
  if (s.empty() || s == "C" || s == "POSIX") return {};
  const size_t sep = s.find_first_of("_-");
  std::string code = s.substr(0, sep);
  std::string region = sep == std::string::npos ? "" : s.substr(sep + 1);
  const bool codeOk = (code.size() == 2 || code.size() == 3) && allLetters(code);
  const bool regionOk = region.empty() || (region.size() == 2 && allLetters(region));
  if (!codeOk || !regionOk) {
    eng::logLine("Language \"%s\" not understood, using English", text.c_str());
    return {};
  }
  return {lower(code), upper(region)};
}

Language chooseLanguage(const std::string& requested) {
  return parseLanguage(requested.empty() ? fromEnvironment() : requested);
}

std::vector<std::string> stringFolders(const Language& language) {
  std::vector<std::string> folders;
  // "de" with "AT" gives values-de-rAT, values-de, values; "en" with "GB" gives just values.
  if (!language.code.empty() && language.code != "en") {
    if (!language.region.empty()) folders.push_back("values-" + language.code + "-r" + language.region);
    folders.push_back("values-" + language.code);
  }
  folders.push_back("values");
  return folders;
}

}  // namespace host
