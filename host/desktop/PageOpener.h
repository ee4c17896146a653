#pragma once
// Opens a web page with the desktop's opener, started from an argument vector (never through a shell).
#include <string>

namespace host {

// Only http and https addresses without control characters are passed on; false (with a log line) otherwise
// or when the opener cannot start.
bool openPage(const std::string& address);
bool isOpenableAddress(const std::string& address);

}  // namespace host
