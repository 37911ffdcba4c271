/*
 * Looks up text values in the JSON object held by ConfigString::value. The first lookup parses the
 * document and caches it, and later ones reuse that copy until Reload drops it.
 */
#include "frame/BuildSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "frame/ConfigString.h"
#include "frame/TextCase.h"
#include "platform/Log.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

std::optional<nlohmann::ordered_json>& Cached() {
  static std::optional<nlohmann::ordered_json> document;
  return document;
}

const nlohmann::ordered_json& Document() {
  auto& cached = Cached();
  if (!cached) {
    auto parsed = Utility::ParseJson(ConfigString::value);
    if (parsed && parsed->is_object()) {
      cached = std::move(*parsed);
    } else {
      // Only a failed parse has an error to append; valid JSON of another kind, such as an array,
      // is logged without one.
      platform::Log(platform::LogLevel::Error, "CONFIG",
                    "the build configuration is not a JSON object" +
                        (parsed ? std::string() : ": " + parsed.error()));
      // An empty object is cached as well, so a faulty document is parsed and reported once, not
      // at every lookup.
      cached = nlohmann::ordered_json::object();
    }
  }
  return *cached;
}

}  // namespace

std::string BuildSettings::Get(std::string_view key) {
  const auto& document = Document();
  auto it = document.find(std::string(key));
  if (it == document.end() || !it->is_string()) {
    platform::Log(platform::LogLevel::Warning, "CONFIG",
                  "the build configuration has no text for " + std::string(key));
    return {};
  }
  return it->get<std::string>();
}

std::vector<std::string> BuildSettings::GetList(std::string_view key, char separator) {
  std::vector<std::string> items = Split(Get(key), separator);
  // "a,,b" gives a and b, and a missing key gives an empty list.
  std::erase_if(items, [](const std::string& item) { return item.empty(); });
  return items;
}

void BuildSettings::Reload() { Cached().reset(); }

}  // namespace tw
