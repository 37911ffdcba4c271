// The tagged log facade that the whole app writes through. In this build every logging operation
// returns at once and writes nothing; the tag list is still loaded, and "_*" in it means that
// untagged lines would be dropped. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace tw {

class CindralDebug {
 public:
  static constexpr const char* kTagsPath = "Configs/debugTags";

  // Loads the tag list; a missing resource leaves it empty.
  static void Initialise();
  [[nodiscard]] static bool ignoreUntaggedLogs();
  [[nodiscard]] static const std::string& tagsList();
  static void SetTagsList(std::string tags);

  template <class... A>
  static void Log(const A&...) {}
  template <class... A>
  static void LogFormat(const A&...) {}
  template <class... A>
  static void LogError(const A&...) {}
  template <class... A>
  static void LogErrorFormat(const A&...) {}
  template <class... A>
  static void LogWarning(const A&...) {}
  template <class... A>
  static void LogWarningFormat(const A&...) {}
};

}  // namespace tw
