// The app's log: tagged lines with a level and a timestamp, written to standard error unless a
// sink has been installed (tests capture lines that way). Any thread may call Log.
#pragma once

#include <functional>
#include <string_view>

namespace tw::platform {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

void Log(LogLevel level, std::string_view tag, std::string_view text);

// Receives every line instead of standard error. Called under the log's lock, so a sink must not
// log itself. An empty function restores standard error.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;

// Installs `sink` for as long as the guard lives, then puts the previous sink back.
class [[nodiscard]] ScopedLogSink {
 public:
  explicit ScopedLogSink(LogSink sink);
  ~ScopedLogSink();
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  LogSink previous_;
};

}  // namespace tw::platform
