/*
 * Counts clicks and derives the logger's switch from the count: click 7 enables it, click 8
 * disables it, click 14 enables it again.
 */
#include "frame/EnableDebugLog.h"

#include "platform/Log.h"
#include "utility/MyLogger.h"

namespace tw {

void EnableDebugLog::OnClick() {
  count += 1;
  Utility::MyLogger::ENABLE_LOG = count % 7 == 0;
  platform::Log(platform::LogLevel::Info, "DEBUG",
                Utility::MyLogger::ENABLE_LOG ? "ENABLE DEBUG LOG" : "disable debug log");
}

}  // namespace tw
