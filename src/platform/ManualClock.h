// A Clock that only moves when told to, so that tests step time instead of sleeping.
// Any thread may read it while one thread (the test) steps it.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/Clock.h"

namespace tw::platform {

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double now = 0.0, int64_t unixMillis = 1'700'000'000'000)
      : now_(now), unixMillis_(unixMillis) {}

  double Now() const override { return now_.load(); }
  int64_t UnixMillis() const override { return unixMillis_.load(); }

  // Moves both clocks forward together.
  void Advance(double seconds) {
    now_.store(now_.load() + seconds);
    unixMillis_.fetch_add(static_cast<int64_t>(seconds * 1000.0));
  }
  void SetUnixMillis(int64_t millis) { unixMillis_.store(millis); }

 private:
  std::atomic<double> now_;
  std::atomic<int64_t> unixMillis_;
};

}  // namespace tw::platform
