/*
 * Turns each channel and schedule call into one JSON line and starts no timer.
 */
#include "platform/desktop/RecordedNotifications.h"

#include <fmt/chrono.h>

namespace tw::platform::desktop {

void RecordedNotifications::RegisterChannel(const NotificationChannel& c) {
  // Schedule writes its channelId under the same "channel" key, so the two kinds of line can be
  // matched.
  record_.Append({{"channel", c.id},
                  {"name", c.name},
                  {"description", c.description},
                  {"importance", c.importance},
                  {"bypassDnd", c.canBypassDnd},
                  {"badge", c.canShowBadge},
                  {"lights", c.enableLights},
                  {"vibration", c.enableVibration},
                  {"public", c.lockScreenPublic}});
}

void RecordedNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
  // Rounds down to whole seconds, so 09:30:15.750 is written as 09:30:15. The count is then
  // carried in sys_seconds only to be formatted, with no zone conversion.
  auto seconds = std::chrono::floor<std::chrono::seconds>(n.fireTime);
  // Local time written as read on the device's clock, without a zone.
  std::string fire =
      fmt::format("{:%Y-%m-%dT%H:%M:%S}", std::chrono::sys_seconds(seconds.time_since_epoch()));
  record_.Append({{"schedule", n.title},
                  {"text", n.text},
                  {"smallIcon", n.smallIcon},
                  {"largeIcon", n.largeIcon},
                  {"fireLocal", fire},
                  {"channel", channelId}});
}

}  // namespace tw::platform::desktop
