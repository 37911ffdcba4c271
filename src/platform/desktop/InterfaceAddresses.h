// The addresses of the machine's network interfaces, or the one given by --address, which counts
// as the device's network address even on loopback. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/DeviceAddresses.h"

namespace tw::platform::desktop {

class InterfaceAddresses final : public DeviceAddresses {
 public:
  explicit InterfaceAddresses(std::optional<std::string> override = std::nullopt)
      : override_(std::move(override)) {}
  std::vector<IpAddress> List() const override;

 private:
  std::optional<std::string> override_;
};

}  // namespace tw::platform::desktop
