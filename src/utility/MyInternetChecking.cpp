/*
 * Pings DNS addresses from a coroutine and turns the outcomes into a connected flag and callbacks.
 * Instance creates the component on first request, Awake keeps its object across scene loads, and
 * Start launches the poll loop, which idles frame by frame until SetFrequency picks a period.
 * CheckConnection runs a separate task that reads the same address lists but leaves the flag, the
 * list positions and the waiting first-result callback alone.
 */
#include "utility/MyInternetChecking.h"

#include <chrono>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "utility/MyDevice.h"

namespace Utility {

using tw::engine::NextFrame;
using tw::engine::RealSeconds;
using tw::engine::Runtime;
using tw::engine::Task;
using tw::platform::PingRequest;

namespace {

// In seconds. Both timeouts go to the ping and also set the waiting loop's own deadline, so a
// request that never finishes still ends the wait.
constexpr double kPollTimeout = 1.0;
constexpr double kCheckTimeout = 5.0;
// A failed or unreachable poll comes back sooner than a good one.
constexpr double kRetryShare = 0.33;

bool NetworkReachable() {
  auto* device = MyDevice::Get();
  return device && device->reachability && device->reachability->IsReachable();
}

// None when the device has no pinger: that counts as a ping that never answers.
std::unique_ptr<PingRequest> StartPing(const std::string& address, double timeoutSeconds) {
  auto* device = MyDevice::Get();
  if (!device || !device->ping) return nullptr;
  return device->ping->Start(address,
                             std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000)));
}

// A finished ping with a negative round trip counts as failed; a round trip of 0 ms is an answer.
bool Answered(const std::unique_ptr<PingRequest>& request) {
  return request && request->IsDone() && request->RoundTripMs() >= 0;
}

// A null request never finishes, so Poll waits out its whole deadline for it.
bool Finished(const std::unique_ptr<PingRequest>& request) { return request && request->IsDone(); }

double GameNow() { return Runtime::Get().time().time; }

// The enum's value is the number of seconds. Never gives 0, so a switch to Never during a ping
// makes the following wait zero long and the loop goes back to idling.
double PeriodOf(MyInternetChecking::EFrequency frequency) { return static_cast<double>(frequency); }

}  // namespace

MyInternetChecking* MyInternetChecking::Instance() {
  if (auto* held = mInstance.get()) return held;
  std::lock_guard lock(mSingletonLock);
  // Looked up again under the lock, since another caller may have made the instance while this one
  // waited.
  if (auto* held = mInstance.get()) return held;
  if (!Runtime::Exists()) return nullptr;
  auto& scenes = Runtime::Get().scenes();
  auto* scene = scenes.activeScene();
  auto& root = scene ? scene->CreateRoot("MyInternetChecking")
                     : scenes.persistentScene().CreateRoot("MyInternetChecking");
  mInstance = &root.Add<MyInternetChecking>();
  return mInstance.get();
}

void MyInternetChecking::Awake() {
  if (!object().parent()) Runtime::Get().scenes().DontDestroyOnLoad(object());
}

void MyInternetChecking::Start() {
  Task poll = Poll();
  StartTask(std::move(poll));
}

// Reachability is asked on each call, so a lost network shows here before the next poll clears the
// flag.
bool MyInternetChecking::IsConnecting() const {
  return mFrequency != EFrequency::Never && mIsConnecting && NetworkReachable();
}

void MyInternetChecking::SetFrequency(EFrequency frequency, Callback firstResultCallback) {
  mFrequency = frequency;
  if (firstResultCallback) mPingCallback = std::move(firstResultCallback);
}

bool MyInternetChecking::SetGlobalDns(std::vector<std::string> addresses) {
  if (addresses.empty()) return false;
  GLOBAL_DNS = std::move(addresses);
  // The old position could lie past the end of a shorter list: 3 is valid for four addresses but
  // not for two.
  mGlobalIndex = 0;
  return true;
}

bool MyInternetChecking::SetLocalDns(std::vector<std::string> addresses) {
  if (addresses.empty()) return false;
  LOCAL_DNS = std::move(addresses);
  mLocalIndex = 0;
  return true;
}

void MyInternetChecking::ReportFirstResult(bool ok) {
  // Cleared before the call, so a callback may set the next one.
  if (Callback callback = std::exchange(mPingCallback, {})) callback(ok);
}

Task MyInternetChecking::Poll() {
  for (;;) {
    while (mFrequency == EFrequency::Never) co_await NextFrame();

    // Without a network no ping is sent, and the list and position to try next stay unchanged.
    if (!NetworkReachable()) {
      mIsConnecting = false;
      ReportFirstResult(false);
      co_await RealSeconds(PeriodOf(mFrequency) * kRetryShare);
      continue;
    }

    const bool global = mIsGlobalCheck;
    const std::string address = global ? GLOBAL_DNS[mGlobalIndex] : LOCAL_DNS[mLocalIndex];
    auto request = StartPing(address, kPollTimeout);
    const double deadline = GameNow() + kPollTimeout;
    while (!Finished(request) && GameNow() < deadline) co_await NextFrame();

    const bool ok = Answered(request);
    request.reset();
    mIsConnecting = ok;
    // Only a failure moves on. If global 0 fails, the global position becomes 1 and local 0 is
    // next; if that fails too, global 1 follows. After a success the same address is pinged again.
    if (!ok) {
      if (global)
        mGlobalIndex = (mGlobalIndex + 1) % static_cast<int32_t>(GLOBAL_DNS.size());
      else
        mLocalIndex = (mLocalIndex + 1) % static_cast<int32_t>(LOCAL_DNS.size());
      mIsGlobalCheck = !mIsGlobalCheck;
    }
    ReportFirstResult(ok);
    // The period is read after the ping, so a change made meanwhile already counts. Occasionally
    // waits 9 s after an answer and 2.97 s after a failure.
    co_await RealSeconds(PeriodOf(mFrequency) * (ok ? 1.0 : kRetryShare));
  }
}

void MyInternetChecking::CheckConnection(Callback callback) {
  if (!callback) return;
  // A checker that cannot run tasks would never answer.
  if (!isActiveAndEnabled()) {
    callback(false);
    return;
  }
  Task check = Check(std::move(callback));
  StartTask(std::move(check));
}

// The callback is taken by value because the coroutine outlives the call that started it.
Task MyInternetChecking::Check(Callback callback) {
  if (!NetworkReachable()) {
    callback(false);
    co_return;
  }
  std::vector<std::unique_ptr<PingRequest>> requests;
  for (const auto& address : LOCAL_DNS) requests.push_back(StartPing(address, kCheckTimeout));
  for (const auto& address : GLOBAL_DNS) requests.push_back(StartPing(address, kCheckTimeout));
  const double deadline = GameNow() + kCheckTimeout;
  // Answers are tested before the deadline, so one that arrives in the last frame still counts.
  // Failed pings do not end the loop early: when all fail, false comes only at the deadline.
  for (;;) {
    for (const auto& request : requests)
      if (Answered(request)) {
        callback(true);
        co_return;
      }
    if (GameNow() >= deadline) break;
    co_await NextFrame();
  }
  callback(false);
}

}  // namespace Utility
