#include "engagement/AnalyticsManager.h"

#include <algorithm>

#include "frame/AppInfo.h"
#include "utility/MyTime.h"

namespace tw {

void AnalyticsManager::OnPlayerAction() {
  if (sessionEndTime <= 0) return;
  int64_t now = Utility::MyTime::CurrentUnixTime();
  int64_t untilMidnight = Utility::MyTime::TomorrowUnixTime() - now;
  sessionEndTime = now + std::min<int64_t>(1800000, untilMidnight);
}

void AnalyticsManager::UpdateUserProperties(const std::optional<std::string>& userId,
                                            const std::optional<std::string>& gender) {
  userProperties["soft_ver"] = AppInfo::Version();
  if (userId) userProperties["user_id"] = *userId;
  if (gender) userProperties["sex"] = *gender;
}

}  // namespace tw
