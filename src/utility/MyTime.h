// The app's one notion of time: Unix time in whole milliseconds from the device's clock, day and
// week boundaries in UTC, and two duration formatters. Any thread may call it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Utility {

class MyTime {
 public:
  // A UTC date and time to the millisecond.
  using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
  // A reading of the device's local clock.
  using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;
  using TimeSpan = std::chrono::milliseconds;

  [[nodiscard]] static DateTime EpochTime() { return DateTime{}; }
  [[nodiscard]] static int64_t CurrentUnixTime();
  [[nodiscard]] static int64_t TodayUnixTime();
  [[nodiscard]] static int64_t TomorrowUnixTime() { return TodayUnixTime() + 86'400'000; }
  [[nodiscard]] static DateTime GetTimeSinceUnixEpoch(int64_t milliseconds);
  [[nodiscard]] static DateTime GetTimeSinceToday(int64_t milliseconds);
  [[nodiscard]] static DateTime GetTimeSinceMonday(int64_t milliseconds);
  // Fractions of a millisecond are dropped toward zero.
  [[nodiscard]] static int64_t ConvertDateTimeToUnixTime(
      std::chrono::sys_time<std::chrono::microseconds> date);
  [[nodiscard]] static int64_t ConvertDateLocalTimeToUnixTime(LocalDateTime date);
  [[nodiscard]] static bool IsThisMomentInTimeOfToday(int64_t beginMilliseconds,
                                                      int64_t endMilliseconds);

  // "mm:ss", with "hh:" and "dd:" in front when needed or asked for.
  [[nodiscard]] static std::string ConvertSecondsToStringTime(int64_t seconds,
                                                              bool isAlwaysShowHour,
                                                              bool isAlwaysShowDay);
  // "2 hours 30 seconds" and the like, followed by `suffix` as given.
  [[nodiscard]] static std::string ConvertTimeSpanToStringTime(TimeSpan timeSpan,
                                                               std::string_view suffix,
                                                               bool isAlwaysShowFull);
};

}  // namespace Utility
