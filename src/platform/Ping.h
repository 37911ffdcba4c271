// ICMP echo to an IPv4 address, polled from the frame loop. Start and the request's methods are
// for the main thread; each request does its waiting on its own worker.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace tw::platform {

class PingRequest {
 public:
  // Destroying a request that is still running cancels it and waits for its worker.
  virtual ~PingRequest() = default;
  virtual bool IsDone() const = 0;
  // The round trip in milliseconds once done; -1 for a ping that failed, timed out or was not
  // allowed (ICMP sockets may be denied even to root).
  virtual int RoundTripMs() const = 0;
};

class Ping {
 public:
  virtual ~Ping() = default;
  // Never null. Fails at once for an address that is not dotted IPv4 and while the device reports
  // no network.
  virtual std::unique_ptr<PingRequest> Start(std::string_view ipv4,
                                             std::chrono::milliseconds timeout) = 0;
};

}  // namespace tw::platform
