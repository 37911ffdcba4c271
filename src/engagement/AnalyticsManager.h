// Analytics, attribution and sessions: the number of app starts (kept in the settings under
// "AppOpen"), and the player actions that extend the open analytics session. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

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

  // While a session end time is set, moves it to 30 minutes from now, or to the next UTC
  // midnight when that comes first.
  void OnPlayerAction();

  // The user properties the analytics carry: "soft_ver" always, "user_id" and "sex" only when
  // given.
  void UpdateUserProperties(const std::optional<std::string>& userId,
                            const std::optional<std::string>& gender);
  std::map<std::string, std::string> userProperties;

  // Milliseconds since 1970; 0 while no analytics session is open.
  int64_t sessionEndTime = 0;
};

}  // namespace tw
