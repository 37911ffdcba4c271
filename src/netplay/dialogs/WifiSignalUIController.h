// The signal icon of online two-player play: the link quality of the session's ping as one of
// four sprites, faded and refreshed every second, fully shown for 5 s after a tap. Hidden in
// every other play mode. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"

namespace tw {

class WifiSignalUIController : public engine::Component {
 public:
  static constexpr int kLevels = 4;
  static constexpr float opacity = 0.5f;
  static constexpr int64_t kHoldMillis = 5000;

  engine::Ref<engine::Object> wifiSignalObject;
  engine::Ref<engine::Object> WifiImage;
  std::vector<std::string> templateWifiSignalList;  // sprite per link quality 0 to 3
  int64_t startTime = 0;

  void UpdateUISignalStatus(int32_t number, bool enabletransparent);
  void OnWifiSignalClick();

 protected:
  void Start() override;

 private:
  engine::Task Refresh();
  [[nodiscard]] static int64_t NowMillis();
  [[nodiscard]] static int32_t Quality();
};

// Whether the device's own Wi-Fi hotspot is on; the desktop has none to ask about.
class WiFiAPManager : public engine::Component {
 public:
  [[nodiscard]] static bool IsWiFiAPEnabled() { return false; }
};

}  // namespace tw
