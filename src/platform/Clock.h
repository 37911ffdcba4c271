// The device's clocks. Frame timing reads Now(); timestamps that are stored or sent read
// UnixMillis(). Implementations may be called from any thread.
#pragma once

#include <cstdint>

namespace tw::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic clock with an arbitrary origin; never goes backwards.
  virtual double Now() const = 0;
  // Wall-clock time in milliseconds since 1970-01-01 UTC; may jump when the user sets the clock.
  virtual int64_t UnixMillis() const = 0;
};

}  // namespace tw::platform
