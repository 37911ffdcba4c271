/*
 * Derives day and week boundaries by arithmetic on one millisecond count and formats durations as
 * text. The count comes from the device's clock, or from the system clock while no device or clock
 * is set. The functions for today and for Monday build on TodayUnixTime, so they move with that
 * same clock.
 */
#include "utility/MyTime.h"

#include <ctime>

#include "utility/MyDevice.h"

namespace Utility {

namespace {

using std::chrono::days;
using std::chrono::milliseconds;

// Floor division, so that times before 1970 fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Pads but does not cut: 7 gives "07" and 100 gives "100".
std::string TwoDigits(int64_t value) {
  return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

int64_t MyTime::CurrentUnixTime() {
  if (auto* device = MyDevice::Get(); device && device->clock) return device->clock->UnixMillis();
  return std::chrono::duration_cast<milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Rounds down to 00:00 UTC: 90,000,000 gives 86,400,000, and -1 gives -86,400,000.
int64_t MyTime::TodayUnixTime() { return FloorDiv(CurrentUnixTime(), 86'400'000) * 86'400'000; }

MyTime::DateTime MyTime::GetTimeSinceUnixEpoch(int64_t ms) { return DateTime{milliseconds(ms)}; }

MyTime::DateTime MyTime::GetTimeSinceToday(int64_t ms) {
  return DateTime{milliseconds(TodayUnixTime() + ms)};
}

MyTime::DateTime MyTime::GetTimeSinceMonday(int64_t ms) {
  auto today = std::chrono::floor<days>(GetTimeSinceUnixEpoch(TodayUnixTime()));
  std::chrono::weekday weekday{today};
  // iso_encoding: Monday 1 ... Sunday 7.
  auto monday = today - days(weekday.iso_encoding() - 1);
  return DateTime{monday} + milliseconds(ms);
}

int64_t MyTime::ConvertDateTimeToUnixTime(std::chrono::sys_time<std::chrono::microseconds> date) {
  return std::chrono::duration_cast<milliseconds>(date.time_since_epoch()).count();
}

int64_t MyTime::ConvertDateLocalTimeToUnixTime(LocalDateTime date) {
  // The epoch as the local clock read it: 00:00 UTC shifted by the zone's offset at that time.
  std::time_t epoch = 0;
  std::tm local{};
  int64_t offsetSeconds = 0;
  // When the conversion fails the offset stays 0 and the date is taken as UTC.
  if (const std::tm* got = std::localtime(&epoch)) {
    local = *got;
    offsetSeconds = static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
    // At UTC-5 the clock read 19:00 on the day before: 68,400 - 86,400 = -18,000 seconds.
    if (local.tm_year < 70) offsetSeconds -= 86'400;  // west of UTC the epoch falls on 1969
  }
  return date.time_since_epoch().count() - offsetSeconds * 1000;
}

bool MyTime::IsThisMomentInTimeOfToday(int64_t beginMilliseconds, int64_t endMilliseconds) {
  // The clock is read once, so that the moment and its midnight belong to the same day even around
  // a day change. Both ends of the interval count as inside.
  int64_t now = CurrentUnixTime();
  int64_t today = FloorDiv(now, 86'400'000) * 86'400'000;
  return now >= today + beginMilliseconds && now <= today + endMilliseconds;
}

std::string MyTime::ConvertSecondsToStringTime(int64_t seconds, bool isAlwaysShowHour,
                                               bool isAlwaysShowDay) {
  if (seconds < 0) seconds = 0;
  // 90,061 seconds split into 1 day, 1 hour, 1 minute and 1 second, shown as "01:01:01:01".
  int64_t s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600 % 24, d = seconds / 86400;
  std::string text = TwoDigits(m) + ":" + TwoDigits(s);
  bool showDay = seconds >= 86400 || isAlwaysShowDay;
  // Showing the days forces the hours, otherwise "dd:mm:ss" would read as hours.
  if (seconds >= 3600 || isAlwaysShowHour || showDay) text = TwoDigits(h) + ":" + text;
  if (showDay) text = TwoDigits(d) + ":" + text;
  return text;
}

std::string MyTime::ConvertTimeSpanToStringTime(TimeSpan timeSpan, std::string_view suffix,
                                                bool isAlwaysShowFull) {
  int64_t total = std::chrono::duration_cast<std::chrono::seconds>(timeSpan).count();
  // Components of a negative span are negative, so they read as 0 below.
  const int64_t parts[4] = {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
  static constexpr const char* kUnits[4] = {"day", "hour", "minute", "second"};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    std::string section;
    if (parts[i] > 1)
      section = std::to_string(parts[i]) + " " + kUnits[i] + "s";
    else if (parts[i] == 1)
      section = std::string("1 ") + kUnits[i];
    else if (isAlwaysShowFull)
      section = std::string("0 ") + kUnits[i];
    // 9,000 seconds give "2 hours 30 minutes"; with isAlwaysShowFull the zero parts stay, as "0
    // day 2 hours 30 minutes 0 second".
    if (section.empty()) continue;
    if (!text.empty()) text.push_back(' ');
    text += section;
  }
  // No space is added before the suffix, and a span without any shown part yields the suffix
  // alone.
  text += suffix;
  return text;
}

}  // namespace Utility
