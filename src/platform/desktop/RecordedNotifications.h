// Local notifications on this machine: channels, schedules and cancellations go to
// "notifications.jsonl" in the data folder; the desktop shows none. Main thread only.
#pragma once

#include "platform/LocalNotifications.h"
#include "platform/desktop/JsonLines.h"

namespace tw::platform::desktop {

class RecordedNotifications final : public LocalNotifications {
 public:
  RecordedNotifications(std::filesystem::path file, const Clock& clock)
      : record_(std::move(file), clock) {}

  void RegisterChannel(const NotificationChannel& channel) override;
  void Schedule(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAll() override { record_.Append({{"cancel", "all"}}); }
  void CancelAllScheduled() override { record_.Append({{"cancel", "scheduled"}}); }
  void CancelAllDisplayed() override { record_.Append({{"cancel", "displayed"}}); }

 private:
  JsonLines record_;
};

}  // namespace tw::platform::desktop
