/*
 * Reads the system clock and formats millisecond times as UTC dates.
 */
#include "services/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Services {

std::int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatWireDate(std::int64_t milliseconds) {
  std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  // Division rounds toward zero, so -1 would give second 0; stepping back gives 31/12/1969
  // 23:59:59.
  if (milliseconds < 0 && milliseconds % 1000 != 0) --seconds;
  std::tm t{};
  gmtime_r(&seconds, &t);
  char text[96];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace Services
