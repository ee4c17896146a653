/*
 * Walks the system's list of network interfaces and stops at the first match; a failed query
 * counts as not connected.
 */
#include "Connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace host {

bool systemIsConnected() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool connected = false;
  for (const ifaddrs* it = list; it && !connected; it = it->ifa_next) {
    // An entry can come without an address, and reading its family would then dereference null.
    if (!it->ifa_addr) continue;
    const int family = it->ifa_addr->sa_family;
    const unsigned flags = it->ifa_flags;
    connected = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return connected;
}

}  // namespace host
