// Date and time as text in a fixed pattern, the same whatever the device's language: "dd",
// "MM", "yyyy", "HH", "mm" and "ss" are replaced, everything else stays. Any thread may call it.
#pragma once

#include <string>
#include <string_view>

#include "utility/MyTime.h"

namespace tw {

class TimeUtils {
 public:
  using DateTime = Utility::MyTime::DateTime;

  [[nodiscard]] static std::string ParseFormat(DateTime date, std::string_view format);
  [[nodiscard]] static std::string ParseDate(DateTime date) {
    return ParseFormat(date, "dd/MM/yyyy");
  }
  [[nodiscard]] static std::string ParseTime(DateTime date) {
    return ParseFormat(date, "HH:mm:ss");
  }
  [[nodiscard]] static std::string ParseFormatForSave(DateTime date) {
    return ParseFormat(date, "yyyy_MM_dd_HH_mm_ss");
  }
};

}  // namespace tw
