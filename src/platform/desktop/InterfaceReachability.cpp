/*
 * Walks the system's interface list until one entry qualifies; a forced answer skips the query,
 * and a failed query counts as unreachable.
 */
#include "platform/desktop/InterfaceReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace tw::platform::desktop {

bool InterfaceReachability::IsReachable() const {
  if (override_) return *override_;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    // Without an IPv4 or IPv6 address an entry does not count, even if its link is up.
    const bool addressed = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET ||
                                               entry->ifa_addr->sa_family == AF_INET6);
    const unsigned flags = entry->ifa_flags;
    reachable = addressed && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable;
}

}  // namespace tw::platform::desktop
