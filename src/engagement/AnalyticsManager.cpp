#include "engagement/AnalyticsManager.h"

#include <algorithm>

#include "utility/MyTime.h"

namespace tw {

void AnalyticsManager::OnPlayerAction() {
  if (sessionEndTime <= 0) return;
  int64_t now = Utility::MyTime::CurrentUnixTime();
  int64_t untilMidnight = Utility::MyTime::TomorrowUnixTime() - now;
  sessionEndTime = now + std::min<int64_t>(1800000, untilMidnight);
}

}  // namespace tw
