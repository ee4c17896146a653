/*
 * Checks an address and hands it to xdg-open in a separate process. A true result means that the
 * process started, not that a page was shown.
 */
#include "PageOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace host {

bool isOpenableAddress(const std::string& address) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; it
  // is case-sensitive.
  const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  const bool clean =
      std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  return web && clean && address.find("://") + 3 < address.size();
}

bool openPage(const std::string& address) {
  if (!isOpenableAddress(address)) {
    eng::logLine("Page \"%s\" not opened: only plain http and https addresses are", address.c_str());
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (error != 0) {
    eng::logLine("Page %s not opened: xdg-open did not start (%s)", address.c_str(), std::strerror(error));
    return false;
  }
  eng::logLine("Opening page %s", address.c_str());
  // Reaped in the background so the opener leaves no zombie and the game loop never waits.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace host
