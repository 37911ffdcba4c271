// The one way the app reads JSON text: an ordered document, refusing nesting deeper than 64 so
// that hostile input cannot exhaust the stack. Any thread may call it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "platform/Result.h"

namespace Utility {

inline constexpr int kMaxJsonDepth = 64;

// The parsed document, or an error that says why the text is not JSON.
[[nodiscard]] tw::platform::Result<nlohmann::ordered_json> ParseJson(std::string_view text);

}  // namespace Utility
