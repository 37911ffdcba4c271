// Analytics, attribution and sessions. What the frame needs of it so far: the number of app
// starts, kept in the settings under "AppOpen". Main thread only.
#pragma once

#include <cstdint>

#include "frame/CindralSingleton.h"
#include "utility/MyDevice.h"

namespace tw {

class AnalyticsManager : public CindralSingleton<AnalyticsManager> {
 public:
  static constexpr const char* kAppOpenKey = "AppOpen";

  [[nodiscard]] static int32_t CacheCountAppOpen() {
    auto* device = Utility::MyDevice::Get();
    return device && device->settings ? device->settings->GetInt(kAppOpenKey, 0) : 0;
  }
};

}  // namespace tw
