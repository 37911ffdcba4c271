// Reachable when any network interface other than loopback is up and running, unless forced.
// Main thread only.
#pragma once

#include "platform/Reachability.h"

namespace tw::platform::desktop {

class InterfaceReachability final : public Reachability {
 public:
  explicit InterfaceReachability(std::optional<bool> override = std::nullopt)
      : override_(override) {}
  bool IsReachable() const override;
  void SetOverride(std::optional<bool> reachable) override { override_ = reachable; }

 private:
  std::optional<bool> override_;
};

}  // namespace tw::platform::desktop
