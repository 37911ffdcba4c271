/*
 * Keeps at most one ping open at a time. Update sends one after an idle wait, using the send time
 * as its index, and onPong accepts just the answer that carries that index. isSending marks the
 * open ping; an answer or a time-out closes it and restarts the idle wait through lastReceived.
 */
#include "netplay/Pinger.h"

#include <chrono>

#include "netplay/MultiplayerManager.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
// Milliseconds from 0001-01-01 to 1970-01-01.
constexpr int64_t kYearOneToUnixMillis = 62'135'596'800'000;
}  // namespace

Pinger::Pinger(MultiplayerManager& manager, std::function<int64_t()> now)
    : multiManager(manager), now_(now ? std::move(now) : &Pinger::CurrentTimeStamp) {}

int64_t Pinger::CurrentTimeStamp() {
  if (auto* device = Utility::MyDevice::Get(); device && device->clock)
    return device->clock->UnixMillis() + kYearOneToUnixMillis;
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
             .count() +
         kYearOneToUnixMillis;
}

void Pinger::Update() {
  if (!multiManager.IsConnected()) {
    isSending = false;
    return;
  }
  const int64_t now = now_();
  if (isSending) {
    if (now - lastSent >= TIME_OUT_MILLIS) {
      isSending = false;
      number_ = 0;
      lastReceived = now;
    }
    return;
  }
  if (now - lastReceived >= TIME_IDLE_MILLIS) {
    // Set before the send, so that an answer delivered during the call already matches.
    lastSent = now;
    isSending = true;
    multiManager.sendPing(now, std::nullopt);
  }
}

void Pinger::onPong(const msg_system::PingResponse& response) {
  // An answer that comes after its ping timed out is dropped here.
  if (!isSending || response.index != lastSent) return;
  const int64_t now = now_();
  isSending = false;
  number_ = calculateNumber(now - lastSent);
  lastReceived = now;
}

int32_t Pinger::number() const { return multiManager.IsConnected() ? number_ : 0; }

int32_t Pinger::calculateNumber(int64_t delta) {
  if (delta < 70) return 3;
  if (delta < 150) return 2;
  return 1;
}

}  // namespace tw
