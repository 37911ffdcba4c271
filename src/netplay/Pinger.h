// Measures the round trip to the relay every few seconds and keeps the link quality 0 to 3 that
// the signal indicator shows. Time stamps are UTC milliseconds counted from year 1.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "netplay/SystemMessages.h"

namespace tw {

class MultiplayerManager;

class Pinger {
 public:
  static constexpr int64_t TIME_OUT_MILLIS = 3000;
  static constexpr int64_t TIME_IDLE_MILLIS = 3000;

  // `now` gives the time stamps; by default the device's clock.
  explicit Pinger(MultiplayerManager& manager, std::function<int64_t()> now = {});

  void Update();
  void onPong(const msg_system::PingResponse& response);
  [[nodiscard]] int32_t number() const;
  [[nodiscard]] static int32_t calculateNumber(int64_t delta);
  [[nodiscard]] static int64_t CurrentTimeStamp();

 private:
  MultiplayerManager& multiManager;
  std::function<int64_t()> now_;
  int32_t number_ = 0;
  bool isSending = false;
  int64_t lastSent = 0;
  int64_t lastReceived = 0;
};

}  // namespace tw
