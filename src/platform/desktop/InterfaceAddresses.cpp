/*
 * Lists the IPv4 and IPv6 addresses of the interfaces that are up, without duplicates and in a
 * fixed order of preference, or just the override when one is set.
 */
#include "platform/desktop/InterfaceAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace tw::platform::desktop {

std::vector<IpAddress> InterfaceAddresses::List() const {
  // A given address stands for the device's own network address, loopback included: two apps
  // on one machine meet over the local link that way.
  if (override_) return {IpAddress{*override_, override_->find(':') != std::string::npos, false}};
  std::vector<IpAddress> found;
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, the same as a machine with no address.
  if (::getifaddrs(&list) != 0) return found;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // Some entries carry no address at all, so the pointer is checked before the family is read.
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP)) continue;
    char text[INET6_ADDRSTRLEN] = {};
    const int family = entry->ifa_addr->sa_family;
    const void* raw = nullptr;
    if (family == AF_INET) raw = &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
    if (family == AF_INET6)
      raw = &reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr)->sin6_addr;
    if (!raw || !::inet_ntop(family, raw, text, sizeof text)) continue;
    IpAddress address{text, family == AF_INET6, (entry->ifa_flags & IFF_LOOPBACK) != 0};
    if (std::find(found.begin(), found.end(), address) == found.end()) found.push_back(address);
  }
  ::freeifaddrs(list);
  // False sorts before true: network IPv4, network IPv6, loopback IPv4, loopback IPv6. Being
  // stable, the sort keeps the system's order within each group.
  std::stable_sort(found.begin(), found.end(), [](const IpAddress& a, const IpAddress& b) {
    return std::pair(a.loopback, a.ipv6) < std::pair(b.loopback, b.ipv6);
  });
  return found;
}

}  // namespace tw::platform::desktop
