// A self-contained connectivity checker: one object, made on first request and kept across scene
// loads, that pings one DNS resolver per poll at a chosen period and keeps a connected flag,
// reports its first result to a one-shot callback, and offers an immediate check that pings every
// resolver at once. Failed polls alternate between the global and the local resolver list.
// The resolver addresses are settings: as shipped both lists hold loopback addresses, and the
// caller that owns the build configuration fills them. Main thread only; only the creation of
// the instance is guarded by a lock.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace Utility {

class MyInternetChecking : public tw::engine::Component {
 public:
  // The poll period in seconds.
  enum class EFrequency : int32_t { Never = 0, Always = 1, Regularly = 3, Occasionally = 9 };
  using Callback = std::function<void(bool)>;

  // The one checker, made on first request in the active scene; none without a runtime.
  [[nodiscard]] static MyInternetChecking* Instance();

  [[nodiscard]] EFrequency Frequency() const { return mFrequency; }
  // Polling, the last poll answered, and the device reports a network.
  [[nodiscard]] bool IsConnecting() const;
  // Takes effect at the next poll. A given callback replaces the one waiting for a first result.
  void SetFrequency(EFrequency frequency, Callback firstResultCallback = {});
  // Pings every resolver at once; `callback` hears true or false exactly once. A null callback
  // does nothing.
  void CheckConnection(Callback callback);

  // The resolvers the polls and the immediate check ping, in order. An empty list is refused
  // (false) and the current one kept; a new list starts again from its first address.
  [[nodiscard]] bool SetGlobalDns(std::vector<std::string> addresses);
  [[nodiscard]] bool SetLocalDns(std::vector<std::string> addresses);
  [[nodiscard]] const std::vector<std::string>& GlobalDns() const { return GLOBAL_DNS; }
  [[nodiscard]] const std::vector<std::string>& LocalDns() const { return LOCAL_DNS; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  tw::engine::Task Poll();
  tw::engine::Task Check(Callback callback);
  void ReportFirstResult(bool ok);

  std::vector<std::string> GLOBAL_DNS = {"127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
  std::vector<std::string> LOCAL_DNS = {"127.0.0.5", "127.0.0.6", "127.0.0.7"};
  EFrequency mFrequency = EFrequency::Never;
  int32_t mGlobalIndex = 0;
  int32_t mLocalIndex = 0;
  bool mIsGlobalCheck = true;
  bool mIsConnecting = false;
  Callback mPingCallback;

  static inline tw::engine::Ref<MyInternetChecking> mInstance;
  static inline std::mutex mSingletonLock;
};

}  // namespace Utility
