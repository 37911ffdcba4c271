// A core with its own two-player link on the local network. Main thread only.
#pragma once

namespace tw {

class ILocalMultiplayerFeature {
 public:
  virtual ~ILocalMultiplayerFeature() = default;
  [[nodiscard]] virtual bool IsInMultiplayerMode() = 0;
  virtual void SendQuitMessage() = 0;
  virtual void ClientReconnect() = 0;
};

}  // namespace tw
