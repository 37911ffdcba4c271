/*
 * Converts between date texts and time values. ParseBackendDate narrows its input in steps: the
 * fixed layout, the digits, the clock ranges, then the calendar, and gives none at the first
 * failure. FormatBackendDate writes the same day-first layout back, while FormatLocalTimestamp
 * goes one way only.
 */
#include "backend/BackendDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tw {

namespace {

// Reads exactly `digits` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, size_t at, size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    // Signs and blanks are refused too, so a field such as "+5" or " 5" gives none and the value
    // is never negative.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<Utility::MyTime::DateTime> ParseBackendDate(std::string_view text) {
  // dd/MM/yyyy HH:mm:ss
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  auto day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
  auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!day || !month || !year || !hour || !minute || !second) return std::nullopt;
  // Digits cannot return a negative number, so upper bounds are enough; a leap second written as
  // 60 is refused.
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // The calendar check covers month lengths and leap years: 29/02/2024 passes, 29/02/2023 and
  // 31/04/2024 do not.
  if (!date.ok()) return std::nullopt;
  using namespace std::chrono;
  return Utility::MyTime::DateTime(sys_days(date) + hours(*hour) + minutes(*minute) +
                                   seconds(*second));
}

std::string FormatBackendDate(Utility::MyTime::DateTime date) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day positive before 1970: one second before
  // the epoch gives 31/12/1969 23:59:59.
  const auto days = floor<std::chrono::days>(date);
  const year_month_day ymd(days);
  const hh_mm_ss time(floor<seconds>(date - days));
  char text[32];
  std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d", unsigned(ymd.day()),
                unsigned(ymd.month()), int(ymd.year()), int(time.hours().count()),
                int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

std::string FormatLocalTimestamp(int64_t unixMillis) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  // localtime hands out storage that a later call may overwrite, so the result is used at once; a
  // time it cannot convert gives an empty text.
  const std::tm* local = std::localtime(&seconds);
  if (!local) return {};
  char text[32];
  std::strftime(text, sizeof(text), "%m/%d/%Y %H:%M:%S", local);
  return text;
}

}  // namespace tw
