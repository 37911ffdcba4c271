// ICMP echo over an unprivileged ICMP socket, or a raw one where that is refused; one worker
// thread per request, joined when the request is destroyed. Start is for the main thread.
#pragma once

#include "platform/Ping.h"
#include "platform/Reachability.h"

namespace tw::platform::desktop {

class IcmpPing final : public Ping {
 public:
  // `reachability` must outlive this object.
  explicit IcmpPing(const Reachability& reachability) : reachability_(reachability) {}
  std::unique_ptr<PingRequest> Start(std::string_view ipv4,
                                     std::chrono::milliseconds timeout) override;

 private:
  const Reachability& reachability_;
};

}  // namespace tw::platform::desktop
