#include "engagement/NotificationManager.h"

#include <ctime>

#include "backend/AccountManager.h"
#include "engagement/FirebaseManager.h"
#include "frame/GameConfigs.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

using Utility::MyTime;
using LocalDateTime = MyTime::LocalDateTime;

platform::LocalNotifications* Service() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->notifications.get() : nullptr;
}

}  // namespace

bool NotificationManager::IsNotificationEnabled() {
  return AccountManager::AgeType() != GameConfigs::TYPE_AGE::underage &&
         GameConfigs::ConsentAccepted() && isUserAllowNotification();
}

bool NotificationManager::isUserAllowNotification() {
  return Utility::MySettings::GetInt(KEY_ENABLE_NOTIFICATION, 1) == 1;
}

void NotificationManager::SetIsUserAllowNotification(bool value) {
  Utility::MySettings::SetInt(KEY_ENABLE_NOTIFICATION, value ? 1 : 0);
  if (value && IsNotificationEnabled())
    RequestPermissionAuthorization();
  else
    ClearAllNotifications();
}

void NotificationManager::ReScheduleNotifications() {
  if (!IsNotificationEnabled()) return;
  ClearAllNotifications();
  NotificationDispatcher::RemindUserToComeback();
}

void NotificationManager::ClearAllNotifications() {
  platform::LocalNotifications* service = Service();
  if (!service) return;
  service->CancelAll();
  service->CancelAllScheduled();
  service->CancelAllDisplayed();
}

void NotificationManager::WithdrawAll() {
  ClearAllNotifications();
  if (auto* push = FirebaseManager::instance()) {
    push->LeaveTopics();
    push->DropToken();
  }
}

void NotificationManager::ScheduleNotifications(int32_t index, const std::string& title,
                                                const std::string& text, LocalDateTime fireTime) {
  platform::LocalNotifications* service = Service();
  if (!service) return;
  platform::NotificationChannel channel;
  channel.id = "NotificationChannel_" + GameConfigs::GameCode;
  channel.name = GameConfigs::gameName;
  channel.description = "Generic notifications";
  service->RegisterChannel(channel);
  service->Schedule({title, text, "app_icon", "app_icon", fireTime}, channel.id);
  platform::Log(platform::LogLevel::Debug, "Notification",
                "scheduled reminder " + std::to_string(index));
}

LocalDateTime NotificationDispatcher::LocalNow() {
  int64_t ms = MyTime::CurrentUnixTime();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto day = std::chrono::local_days(std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) /
                                     local.tm_mday);
  return LocalDateTime(day) + std::chrono::hours(local.tm_hour) +
         std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec) +
         std::chrono::milliseconds(ms % 1000);
}

LocalDateTime NotificationDispatcher::GetScheduledTime(LocalDateTime origin, int64_t seconds,
                                                       int32_t hour, int32_t minute, int32_t) {
  LocalDateTime t = origin + std::chrono::seconds(seconds);
  if (seconds > HOUR && testMode == NotificationMode::RELEASE) {
    auto day = std::chrono::floor<std::chrono::days>(t);
    return LocalDateTime(day) + std::chrono::hours(hour) + std::chrono::minutes(minute);
  }
  return t;
}

void NotificationDispatcher::RemindUserToComeback() {
  if (!NotificationManager::IsNotificationEnabled()) return;
  const auto& table = testMode == NotificationMode::TEST ? kTestIntervals : kQaIntervals;
  for (size_t i = 0; i < GameConfigs::localNotificationData.size(); ++i) {
    const LocalNotificationData& entry = GameConfigs::localNotificationData[i];
    LocalDateTime origin = LocalNow();
    int64_t seconds = entry.delay;
    int32_t hour = entry.hour, minute = entry.minute;
    if (testMode != NotificationMode::RELEASE) {
      seconds = table[i];
      hour = 17;
      minute = 15;
    }
    NotificationManager::ScheduleNotifications(static_cast<int32_t>(i + 1), entry.title,
                                               entry.content,
                                               GetScheduledTime(origin, seconds, hour, minute, 0));
  }
}

}  // namespace tw
