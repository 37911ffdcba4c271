/*
 * Filters log lines by level or by tag and passes the rest to the debug log. The two Log overloads
 * are independent: the level one ignores TAGS, the tag one ignores LOG_LEVEL, and both need
 * ENABLE_LOG.
 */
#include "utility/MyLogger.h"

#include "frame/CindralDebug.h"

namespace Utility {

bool MyLogger::ENABLE_LOG = false;
bool MyLogger::ENABLE_LOG_LEVEL = true;
MyLogger::ELevel MyLogger::LOG_LEVEL = MyLogger::ELevel::Info;
bool MyLogger::ENBLE_LOG_TAG = true;
std::vector<std::optional<std::string>> MyLogger::TAGS = {std::nullopt, "Control"};
std::string MyLogger::mStringBuilder;

void MyLogger::Log(std::string_view content, ELevel level) {
  if (ENABLE_LOG && ENABLE_LOG_LEVEL && level >= LOG_LEVEL) _Log(content, std::nullopt);
}

void MyLogger::Log(std::string_view tag, std::string_view content) {
  if (!ENABLE_LOG || !ENBLE_LOG_TAG) return;
  // The loop does not stop at a match, so a tag listed twice writes its line twice. An empty tag
  // is written as "[null] content".
  for (const auto& listed : TAGS) {
    bool equal = listed ? *listed == tag : tag.empty();
    if (equal) _Log(content, tag.empty() ? std::string_view("null") : tag);
  }
}

// Lines go to the app's untagged debug log, which is silent in release builds.
void MyLogger::_Log(std::string_view content, std::optional<std::string_view> tag) {
  if (tag) {
    mStringBuilder.assign("[").append(*tag).append("] ").append(content);
    tw::CindralDebug::Log(mStringBuilder);
  } else {
    tw::CindralDebug::Log(content);
  }
}

}  // namespace Utility
