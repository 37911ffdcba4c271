// Analytics as the input controller reports to it: a player action extends the open analytics
// session. Main thread only.
#pragma once

#include <cstdint>

#include "frame/CindralSingleton.h"

namespace tw {

class AnalyticsManager : public CindralSingleton<AnalyticsManager> {
 public:
  // While a session end time is set, moves it to 30 minutes from now, or to the next UTC
  // midnight when that comes first.
  void OnPlayerAction();

  // Milliseconds since 1970; 0 while no analytics session is open.
  int64_t sessionEndTime = 0;
};

}  // namespace tw
