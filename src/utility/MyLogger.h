// The library's logger: a master switch, a level filter and a tag filter in front of the app's
// debug log (silent in release builds). Only the master switch is flipped in the app (by the hidden
// debug switch). Used from one thread at a time (the main thread).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Utility {

class MyLogger {
 public:
  enum class ELevel : int32_t { Info = 1, Warning = 2, Error = 3, FatalError = 4 };

  static bool ENABLE_LOG;
  static bool ENABLE_LOG_LEVEL;
  static ELevel LOG_LEVEL;
  static bool ENBLE_LOG_TAG;
  // The tags that are written; an empty entry stands for the empty tag.
  static std::vector<std::optional<std::string>> TAGS;
  // The one builder every tagged line is put together in (so tagged logging is not thread-safe).
  static std::string mStringBuilder;

  static void Log(std::string_view content, ELevel level);
  static void Log(ELevel level, std::string_view content) { Log(content, level); }
  static void Log(std::string_view tag, std::string_view content);
  // Writes one line: "[tag] content", or the content alone without a tag.
  static void _Log(std::string_view content, std::optional<std::string_view> tag);
};

}  // namespace Utility
