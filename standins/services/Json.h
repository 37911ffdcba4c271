// Reads JSON that comes from outside (request bodies, files in the data folder) with a bound on
// nesting, so that a hostile document cannot exhaust the stack of whoever walks it later.
// Any thread may call it.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Services {

inline constexpr int kMaxJsonDepth = 8;

// The document, or nothing with `error` saying why it was refused.
[[nodiscard]] std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                                      int maxDepth = kMaxJsonDepth);

}  // namespace Services
