// Hands a text (and optionally a file) to the system's sharing; the desktop copies the text to
// the clipboard. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Result.h"

namespace tw::platform {

class Share {
 public:
  virtual ~Share() = default;
  virtual Status ShareText(std::string_view text,
                           const std::optional<std::filesystem::path>& file = std::nullopt) = 0;
};

}  // namespace tw::platform
