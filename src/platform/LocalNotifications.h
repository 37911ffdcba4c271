// Notifications that the device shows at a given local time, grouped in channels.
// Main thread only.
#pragma once

#include <chrono>
#include <string>

namespace tw::platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = true;
  bool enableVibration = true;
  bool lockScreenPublic = true;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // A reading of the device's local clock.
  std::chrono::local_time<std::chrono::milliseconds> fireTime;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void CancelAll() = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDisplayed() = 0;
};

}  // namespace tw::platform
