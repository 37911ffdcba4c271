// A clock that moves only when the walker steps it, shared by the app and the local services so
// that both see the same time. Any thread may read it; the walker's thread steps it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Clock.h"

namespace tw::test {

class SteppedTime {
 public:
  void Advance(double seconds) { seconds_.store(seconds_.load() + seconds); }
  [[nodiscard]] double Seconds() const { return seconds_.load(); }
  [[nodiscard]] int64_t UnixMillis() const {
    return kStart + static_cast<int64_t>(seconds_.load() * 1000);
  }

 private:
  static constexpr int64_t kStart = 1'800'000'000'000;
  std::atomic<double> seconds_{1000};
};

class SteppedClock final : public platform::Clock {
 public:
  explicit SteppedClock(std::shared_ptr<const SteppedTime> time) : time_(std::move(time)) {}
  double Now() const override { return time_->Seconds(); }
  int64_t UnixMillis() const override { return time_->UnixMillis(); }

 private:
  std::shared_ptr<const SteppedTime> time_;
};

}  // namespace tw::test
