/*
 * Scans the pattern from left to right, writing date fields for the tokens it knows and copying
 * other characters as they stand.
 */
#include "frame/TimeUtils.h"

#include <fmt/format.h>
#include <chrono>

namespace tw {

std::string TimeUtils::ParseFormat(DateTime date, std::string_view format) {
  using namespace std::chrono;
  const auto day = floor<days>(date);
  const year_month_day ymd{day};
  // Rounding down, not toward zero, keeps the time of day non-negative for dates before 1970;
  // fractions of a second are dropped.
  const hh_mm_ss hms{floor<seconds>(date - day)};
  struct Token {
    std::string_view text;
    int value;
    int width;
  };
  // Case matters: MM is the month, mm the minutes. For 5 March, "dd.MM" gives "05.03", while a
  // lone "d" is copied.
  const Token tokens[] = {{"yyyy", static_cast<int>(ymd.year()), 4},
                          {"MM", static_cast<int>(static_cast<unsigned>(ymd.month())), 2},
                          {"dd", static_cast<int>(static_cast<unsigned>(ymd.day())), 2},
                          {"HH", static_cast<int>(hms.hours().count()), 2},
                          {"mm", static_cast<int>(hms.minutes().count()), 2},
                          {"ss", static_cast<int>(hms.seconds().count()), 2}};
  std::string out;
  for (size_t i = 0; i < format.size();) {
    bool matched = false;
    for (const Token& t : tokens)
      if (format.substr(i, t.text.size()) == t.text) {
        out += fmt::format("{:0{}}", t.value, t.width);
        i += t.text.size();
        matched = true;
        break;
      }
    if (!matched) out += format[i++];
  }
  return out;
}

}  // namespace tw
