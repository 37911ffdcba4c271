/*
 * Parses text into an ordered document while a parser callback watches the depth, and turns a
 * parse exception into a failed result.
 */
#include "utility/ParseJson.h"

#include <nlohmann/json.hpp>

namespace Utility {

tw::platform::Result<nlohmann::ordered_json> ParseJson(std::string_view text) {
  bool tooDeep = false;
  // Returning false merely discards the value and parsing goes on, so the flag carries the refusal
  // out to the checks below.
  nlohmann::ordered_json::parser_callback_t refuseDeep =
      [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
      };
  try {
    auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), refuseDeep);
    if (tooDeep) return tw::platform::Fail("JSON nested deeper than 64 levels");
    return parsed;
  } catch (const nlohmann::json::exception& e) {
    if (tooDeep) return tw::platform::Fail("JSON nested deeper than 64 levels");
    return tw::platform::Fail(std::string("not JSON: ") + e.what());
  }
}

}  // namespace Utility
