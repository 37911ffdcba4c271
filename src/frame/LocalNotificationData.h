// One scheduled come-back notification of the build configuration: its texts, the delay after
// which it fires and the time of day. A plain value; main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tw {

struct LocalNotificationData {
  std::string title;
  std::string content;
  int64_t delay = 0;  // seconds
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  std::chrono::system_clock::time_point scheduledTime = std::chrono::system_clock::now();

  // A multi-line description for debugging.
  [[nodiscard]] std::string Log() const {
    return "title: " + title + "\ncontent: " + content + "\ndelay: " + std::to_string(delay) +
           "\ntime: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
           std::to_string(second);
  }
};

// A notification set for a calendar date; nothing fills it in this build.
struct ScheduledNotificationData {
  std::string title;
  std::string content;
  int64_t delay = 0;
  int32_t date = 0;
  int32_t month = 0;
  int32_t year = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  std::chrono::system_clock::time_point scheduledTime = std::chrono::system_clock::now();
};

}  // namespace tw
