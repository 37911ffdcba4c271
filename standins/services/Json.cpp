#include "services/Json.h"

namespace Services {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error, int maxDepth) {
  bool tooDeep = false;
  // The parser itself keeps its nesting on the heap; the callback only notices the depth.
  const auto limit = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > maxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), limit);
    if (tooDeep) {
      error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
      return std::nullopt;
    }
    return value;
  } catch (const nlohmann::json::exception& e) {
    error = tooDeep ? "JSON nested deeper than " + std::to_string(maxDepth) + " levels"
                    : std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace Services
