// The reachability monitor: whether there is a network, as the device reports it, looked at once
// a second with every change raised to its listeners (analytics), and an active check that pings
// the configured DNS resolvers. Actions that need the network test IsConnect first.
// Main thread only; the pings wait on their own workers and are polled from the frame loop.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"

namespace tw {

class NetworkManager : public CindralSingleton<NetworkManager> {
 public:
  NetworkManager();

  // True unless the device reports the network as not reachable.
  [[nodiscard]] static bool IsConnect();

  // Answers `action` once: true at once while the network is reachable; otherwise true when a
  // resolver answers a ping within `timeout` seconds of game time, else false at the deadline.
  // A null action starts nothing.
  void CheckConnection(std::function<void(bool)> action, float timeout);
  // The retry button of the no-internet, sign-in-required dialog.
  void OnConnectionRetry(std::string_view data);

  // Set by the actions that open the no-internet dialog, so that its retry button runs them again.
  std::function<void(bool)> onRetryCallback;
  // Raised with the new reachability on every change the monitor sees (analytics listens).
  engine::Signal<bool> internetConnectChanged;

  // Resolvers from the build settings "globalDns" and "localDns", in their fixed order.
  std::vector<std::string> GLOBAL_DNS;
  std::vector<std::string> LOCAL_DNS;

  [[nodiscard]] bool isConnecting() const { return mIsConnecting; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Task ReachabilityLoop();
  engine::Task PingResolvers(std::function<void(bool)> action, double timeout);

  bool mIsConnecting = false;
  bool started_ = false;
};

}  // namespace tw
