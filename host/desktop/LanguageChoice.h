#pragma once
// Which language the desktop shows: the one asked for on the command line, else the environment's.
#include <string>
#include <vector>

namespace host {

struct Language {
  std::string code;    // "de"; empty means English
  std::string region;  // "AT" or empty
};

// Accepts "de", "de_AT", "de-AT", and environment forms such as "de_AT.UTF-8@euro"; anything else
// (including "C" and "POSIX") is English. Only letters pass, so a code can never name another folder.
Language parseLanguage(const std::string& text);
// `requested` wins when not empty; then LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG.
Language chooseLanguage(const std::string& requested);
// Resource folders to try in order, most specific first, English ("values") last.
std::vector<std::string> stringFolders(const Language& language);

}  // namespace host
