// The device's own IP addresses, which the local two-player link shows and binds. Main thread.
#pragma once

#include <string>
#include <vector>

namespace tw::platform {

struct IpAddress {
  std::string text;  // "192.168.1.20", "fe80::1"
  bool ipv6 = false;
  bool loopback = false;
  bool operator==(const IpAddress&) const = default;
};

class DeviceAddresses {
 public:
  virtual ~DeviceAddresses() = default;
  // Non-loopback addresses first, IPv4 before IPv6 within each kind.
  virtual std::vector<IpAddress> List() const = 0;
};

}  // namespace tw::platform
