/*
 * Keeps two static tables: control labels by number, and console functions with their gamepad
 * keys. The mapping travels as a JSON object whose values are comma-separated key names, split on
 * loading and joined on saving. Loading tries the saved file first and then the packaged default.
 * The label methods search their table from the start, as it is a plain list of pairs.
 */
#include "input/ActiveController.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "frame/GameConfigs.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

// "A,B" gives "A" and "B", "A," gives "A" and an empty text, and an empty text gives one empty
// part, so the result has at least one element.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    // For the last part comma is npos, and substr cuts the oversized length to what is left.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// A mapping document: an object whose members are texts; none for anything else.
std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>> ParseMapping(
    std::string_view text) {
  auto doc = Utility::ParseJson(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::vector<std::string>>> mapping;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    // One member that is not a text rejects the whole document, so no half-read mapping gets out.
    if (!it.value().is_string()) return std::nullopt;
    mapping.emplace_back(it.key(), Split(it.value().get<std::string>()));
  }
  return mapping;
}

std::string Lower(std::string text) {
  // The unsigned char matters: tolower is undefined for negative values, which plain char can give
  // for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string ActiveController::savedMappingFile() {
  return GameConfigs::SETTING_PATH() + "/custom_button_mapping.txt";
}

// The table is cleared first, so after a failure it is empty and does not hold the previous
// mapping. A missing saved file leads to the default without a warning; an unreadable one logs it.
platform::Status ActiveController::LoadMappingData(bool loadDefault) {
  mappingData.clear();
  std::error_code error;
  if (!loadDefault && std::filesystem::exists(savedMappingFile(), error)) {
    auto bytes = platform::ReadWholeFile(savedMappingFile(), 1 << 20);
    if (bytes) {
      std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
      if (auto mapping = ParseMapping(text)) {
        mappingData = std::move(*mapping);
        return {};
      }
    }
    platform::Log(platform::LogLevel::Warning, "CONTROLLER",
                  "the saved button mapping cannot be read; the default applies");
  }
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->resources) return platform::Fail("no packaged resources");
  auto bytes = device->resources->Read(kDefaultMapping);
  if (!bytes) return bytes.status();
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto mapping = ParseMapping(text);
  if (!mapping) return platform::Fail("the packaged button mapping is not a JSON object of texts");
  mappingData = std::move(*mapping);
  return {};
}

platform::Status ActiveController::SaveMappingData() {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [function, keys] : mappingData) {
    // Writes at most two keys: {"A","B"} becomes "A,B", no keys become an empty text, and a third
    // key is left out.
    std::string value = keys.empty() ? "" : keys[0];
    if (keys.size() > 1) value += "," + keys[1];
    doc[function] = value;
  }
  std::error_code error;
  // The error is not examined here; if the folder could not be made, the write below reports its
  // own failure.
  std::filesystem::create_directories(GameConfigs::SETTING_PATH(), error);
  return platform::WriteFileAtomic(savedMappingFile(), doc.dump());
}

std::string ActiveController::GetButtonNameFromID(int id) {
  std::string key = std::to_string(id);
  for (const auto& [k, label] : buttonData)
    if (k == key) return label;
  return "not found (" + key + ")";
}

bool ActiveController::HasButtonName(int id) {
  std::string key = std::to_string(id);
  // An entry with an empty label counts as having no name, though GetButtonNameFromID would return
  // that empty text.
  for (const auto& [k, label] : buttonData)
    if (k == key) return !label.empty();
  return false;
}

std::string ActiveController::GetButtonIDFromName(const std::string& name) {
  std::string wanted = Lower(name), found;
  // Ignores case and runs to the end, so with equal labels the last one wins. "Name" is skipped
  // because it holds the device, not a control.
  for (const auto& [k, label] : buttonData)
    if (k != "Name" && Lower(label) == wanted) found = k;
  return found.empty() ? "not found (" + name + ")" : found;
}

void ActiveController::SetLabel(const std::string& key, const std::string& label) {
  // Replacing in place keeps the entry's position and keeps keys unique; a new key goes to the
  // end.
  for (auto& [k, value] : buttonData)
    if (k == key) {
      value = label;
      return;
    }
  buttonData.emplace_back(key, label);
}

void ActiveController::AddMappingWithName(int id, const std::string& name) {
  SetLabel(std::to_string(id), name);
}

void ActiveController::PrintControllerMapping() {
  platform::Log(platform::LogLevel::Debug, "CONTROLLER", "MAPPING DATA");
  for (const auto& [k, label] : buttonData) {
    std::string line = k;
    line += " = ";
    line += label;
    platform::Log(platform::LogLevel::Debug, "CONTROLLER", line);
  }
}

}  // namespace tw
