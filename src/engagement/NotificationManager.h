// Local reminders for a player who stays away: the player's notification switch, the combined
// test whether notifications are enabled (not under age, consent given, switch on), and the
// series of seven reminders that each main-menu start schedules again. Main thread only.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "frame/CindralSingleton.h"
#include "utility/MyTime.h"

namespace tw {

class NotificationManager : public CindralSingleton<NotificationManager> {
 public:
  static constexpr const char* KEY_ENABLE_NOTIFICATION = "KEY_ENABLE_NOTIFICATION";

  [[nodiscard]] static bool IsNotificationEnabled();
  [[nodiscard]] static bool isUserAllowNotification();
  static void SetIsUserAllowNotification(bool value);
  static void ReScheduleNotifications();
  static void ClearAllNotifications();
  // For a player who may no longer be reminded (under age, or consent cleared): cancels every
  // reminder, leaves the push topics and drops the push token.
  static void WithdrawAll();
  static void ScheduleNotifications(int32_t index, const std::string& title,
                                    const std::string& text,
                                    Utility::MyTime::LocalDateTime fireTime);
  static void RequestPermissionAuthorization() {}
};

class NotificationDispatcher {
 public:
  enum class NotificationMode : int32_t { TEST = 0, QA = 1, RELEASE = 2 };
  static inline NotificationMode testMode = NotificationMode::RELEASE;
  static constexpr int32_t MINUTE = 60;
  static constexpr int32_t HOUR = 3600;
  static constexpr int32_t DAY = 86400;
  static constexpr std::array<int32_t, 7> kTestIntervals = {30, 35, 40, 45, 50, 55, 60};
  static constexpr std::array<int32_t, 7> kQaIntervals = {60, 300, 300, 300, 300, 300, 300};

  static void RemindUserToComeback();
  // origin + seconds; beyond an hour in release mode, that day at hour:minute:00.
  [[nodiscard]] static Utility::MyTime::LocalDateTime GetScheduledTime(
      Utility::MyTime::LocalDateTime origin, int64_t seconds, int32_t hour, int32_t minute,
      int32_t second);
  // Now on the device's local clock.
  [[nodiscard]] static Utility::MyTime::LocalDateTime LocalNow();
};

}  // namespace tw
