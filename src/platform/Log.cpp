/*
 * Formats each line and writes it to standard error, or hands it to the installed sink instead.
 * One mutex covers the sink and the output, so lines from several threads come out whole and a
 * sink is never swapped while it runs.
 */
#include "platform/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include <fmt/format.h>

namespace tw::platform {
namespace {

// Built on first use, so code that logs during static initialisation finds it ready.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

// Touch the returned reference only with LogMutex held.
LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps the part within the second, which strftime cannot print.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return fmt::format("{}.{:03}", text, millis);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value cast from outside the enumerators.
  return "?";
}

void Log(LogLevel level, std::string_view tag, std::string_view text) {
  std::lock_guard lock(LogMutex());
  if (const LogSink& sink = CurrentSink()) {
    sink(level, tag, text);
    return;
  }
  // One fputs per line, so that lines of other writers to stderr do not cut into ours.
  const std::string line =
      fmt::format("{} {} [{}] {}\n", Timestamp(), LogLevelName(level), tag, text);
  std::fputs(line.c_str(), stderr);
}

ScopedLogSink::ScopedLogSink(LogSink sink) {
  std::lock_guard lock(LogMutex());
  previous_ = std::exchange(CurrentSink(), std::move(sink));
}

// Nested guards must end in reverse order, or an older sink is put back over a newer one.
ScopedLogSink::~ScopedLogSink() {
  std::lock_guard lock(LogMutex());
  CurrentSink() = std::move(previous_);
}

}  // namespace tw::platform
