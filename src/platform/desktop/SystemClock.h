// The real clocks of the machine. Any thread may call it.
#pragma once

#include <chrono>

#include "platform/Clock.h"

namespace tw::platform::desktop {

class SystemClock final : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  int64_t UnixMillis() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace tw::platform::desktop
