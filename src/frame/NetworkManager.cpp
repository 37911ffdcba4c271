/*
 * Watches reachability once a second and raises internetConnectChanged when it differs from the
 * last known state. CheckConnection is the separate one-off question: it answers at once when the
 * device reports a connection, and otherwise pings the configured resolvers until one replies or
 * the time runs out.
 */
#include "frame/NetworkManager.h"

#include <chrono>
#include <memory>

#include "frame/BuildSettings.h"
#include "utility/MyDevice.h"

namespace tw {

namespace {
// How long one resolver may take to answer, whatever the check's own limit.
constexpr std::chrono::milliseconds kPingTimeout{2000};
}  // namespace

NetworkManager::NetworkManager()
    : GLOBAL_DNS(BuildSettings::GetList("globalDns")),
      LOCAL_DNS(BuildSettings::GetList("localDns")) {}

bool NetworkManager::IsConnect() {
  auto* device = Utility::MyDevice::Get();
  // Where the device or its reachability service is absent, the answer is connected.
  return !device || !device->reachability || device->reachability->IsReachable();
}

void NetworkManager::Start() {
  // Starting from false, a connected device raises true on the first pass, while an unconnected
  // one raises nothing until it connects.
  mIsConnecting = false;
  started_ = true;
  engine::Task loop = ReachabilityLoop();
  StartTask(std::move(loop));
}

void NetworkManager::OnEnable() {
  // Tasks end when the object is switched off; the loop comes back with it.
  if (!started_) return;
  engine::Task loop = ReachabilityLoop();
  StartTask(std::move(loop));
}

engine::Task NetworkManager::ReachabilityLoop() {
  while (true) {
    if (IsConnect()) {
      if (!mIsConnecting) {
        mIsConnecting = true;
        internetConnectChanged.Raise(true);
      }
    } else if (mIsConnecting) {
      mIsConnecting = false;
      internetConnectChanged.Raise(false);
    }
    co_await engine::RealSeconds(1);
  }
}

void NetworkManager::CheckConnection(std::function<void(bool)> action, float timeout) {
  if (!action) return;
  if (IsConnect()) {
    // Here the action runs inside the call, before CheckConnection returns; on the ping path it
    // runs from the task.
    action(true);
    return;
  }
  engine::Task check = PingResolvers(std::move(action), timeout);
  StartTask(std::move(check));
}

engine::Task NetworkManager::PingResolvers(std::function<void(bool)> action, double timeout) {
  std::vector<std::unique_ptr<platform::PingRequest>> pings;
  if (auto* device = Utility::MyDevice::Get(); device && device->ping) {
    for (const auto& address : LOCAL_DNS)
      pings.push_back(device->ping->Start(address, kPingTimeout));
    for (const auto& address : GLOBAL_DNS)
      pings.push_back(device->ping->Start(address, kPingTimeout));
  }
  auto& runtime = engine::Runtime::Get();
  const double deadline = runtime.time().time + timeout;
  while (true) {
    for (const auto& ping : pings) {
      // A finished ping with a negative time is no reply, so the others are still waited for.
      if (ping->IsDone() && ping->RoundTripMs() >= 0) {
        action(true);
        co_return;
      }
    }
    // Tested after the pings, so a reply seen in the last frame still wins. With no pings at all
    // the answer is false at the deadline.
    if (runtime.time().time >= deadline) {
      action(false);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void NetworkManager::OnConnectionRetry(std::string_view) {
  if (onRetryCallback) CheckConnection(onRetryCallback, 0);
}

}  // namespace tw
