/*
 * Puts two gates in front of a JSON-lines record: Init with a non-empty key opens Start, and Start
 * opens SendEvent.
 */
#include "platform/desktop/RecordedAttribution.h"

namespace tw::platform::desktop {

void RecordedAttribution::Init(const std::string& developerKey, const std::string& appId,
                               AttributionListener*) {
  initialised_ = !developerKey.empty();
  // debug_ is read at this moment, so SetDebug has to come before Init to show in the line.
  record_.Append({{"init", appId}, {"hasKey", initialised_}, {"debug", debug_}});
}

void RecordedAttribution::Start() {
  if (!initialised_ || started_) return;
  started_ = true;
  record_.Append({{"start", true}});
}

void RecordedAttribution::SendEvent(const std::string& name,
                                    const std::map<std::string, std::string>& values) {
  // Like the real service, nothing is taken before the start.
  if (!started_) return;
  record_.Append({{"event", name}, {"values", values}});
}

}  // namespace tw::platform::desktop
