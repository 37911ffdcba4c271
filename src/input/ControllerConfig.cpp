/*
 * Turns a device name into a button profile and keeps the profiles made so far. CurrentController
 * looks the current name up in the list; a name not found there gets a profile built from the
 * presets, which are read once, or from fixed numbers. Building a profile also refills the label
 * table of ActiveController, which is shared state outside this class. LoadJSON replaces the whole
 * list, and SaveJSON writes it in the form LoadJSON reads.
 */
#include "input/ControllerConfig.h"

#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "backend/AccountManager.h"
#include "frame/GameConfigs.h"
#include "input/ActiveController.h"
#include "platform/AtomicFile.h"
#include "utility/MyDevice.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

using Json = nlohmann::ordered_json;

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The whole text must be one number that fits 32 bits: "19" gives 19, while "", "19x", "+19" and
// an overflowing value give nothing. Blanks are refused too, so LoadSlot trims first.
std::optional<int32_t> Number(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void LoadSlot(const Json& data, const char* member, int32_t& slot) {
  auto it = data.find(member);
  if (it == data.end()) return;
  if (it->is_number_integer()) {
    slot = it->get<int32_t>();
    return;
  }
  if (!it->is_string()) return;
  std::string text = it->get<std::string>();
  // "19, Cross" sets the slot to 19 and labels "19" with " Cross", since only the number is
  // trimmed. Without a comma the whole text is the number and no label is set.
  size_t comma = text.find(',');
  std::string number = Trim(text.substr(0, comma));
  auto value = Number(number);
  if (!value) return;
  slot = *value;
  if (comma != std::string::npos) ActiveController::SetLabel(number, text.substr(comma + 1));
}

// Accepts true or the text "true" in any letter case; everything else, the number 1 included,
// counts as false.
bool Boolean(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
  }
  return false;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto bytes = platform::ReadWholeFile(path, 1 << 20);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

void ControllerConfig::GameController::LoadJSON(const Json& data) {
  if (!data.is_object()) return;
  if (auto it = data.find("Name"); it != data.end() && it->is_string())
    Name = it->get<std::string>();
  LoadSlot(data, "A", A);
  LoadSlot(data, "B", B);
  LoadSlot(data, "X", X);
  LoadSlot(data, "Y", Y);
  LoadSlot(data, "L1", L1);
  LoadSlot(data, "L2", L2);
  LoadSlot(data, "R1", R1);
  LoadSlot(data, "R2", R2);
  // Unlike the slots, which keep their value when the member is missing, the inversion falls back
  // to false.
  auto invert = data.find("InvertY");
  IsReverseY = invert != data.end() && Boolean(*invert);
}

// Slots are written as plain numbers, so labels that came from a "number,label" text are not part
// of the saved profile. The member names must stay those that LoadJSON looks for; IsReverseY goes
// out as "InvertY".
Json ControllerConfig::GameController::SaveJSON() const {
  Json out = Json::object();
  out["Name"] = Name;
  out["A"] = A;
  out["B"] = B;
  out["X"] = X;
  out["Y"] = Y;
  out["L1"] = L1;
  out["L2"] = L2;
  out["R1"] = R1;
  out["R2"] = R2;
  out["InvertY"] = IsReverseY;
  return out;
}

ControllerConfig::ControllerConfig() = default;
ControllerConfig::~ControllerConfig() = default;

ControllerConfig* ControllerConfig::Instance() {
  AccountManager* account = AccountManager::instance();
  return account ? &account->ControllerConfigManager() : nullptr;
}

std::string ControllerConfig::FILE_PATH() {
  auto* device = Utility::MyDevice::Get();
  // Without a device or data folder the path is relative to the working directory:
  // "./controller.txt".
  std::string root = device && device->dataFolder ? device->dataFolder->Root().string() : ".";
  return root + "/controller.txt";
}

std::string ControllerConfig::UpdatedPresetsPath() {
  return GameConfigs::SETTING_PATH() + "/updated_controller_mapping.txt";
}

ControllerConfig::GameController& ControllerConfig::CurrentController() {
  // SetController changes only the name and leaves this pointer alone, so comparing the names is
  // what reveals that the cached profile belongs to another device.
  if (mCurrentController && mCurrentController->Name == mCurrentControllerName)
    return *mCurrentController;
  SetController(mCurrentControllerName);
  mCurrentController = GetController(mCurrentControllerName);
  return *mCurrentController;
}

void ControllerConfig::SetController(const std::string& deviceName) {
  // A profile already in the list is kept, so loaded settings win over the presets. Each profile
  // is held by its own unique_ptr, so growing the list does not move it and mCurrentController
  // stays valid.
  if (!GetController(deviceName))
    mListController.push_back(
        std::make_unique<GameController>(_GetControllerDefaultSetting(deviceName)));
  mCurrentControllerName = deviceName;
}

ControllerConfig::GameController* ControllerConfig::GetController(const std::string& deviceName) {
  for (auto& profile : mListController)
    if (profile->Name == deviceName) return profile.get();
  return nullptr;
}

void ControllerConfig::LoadPresets() {
  if (presetsRead_) return;
  // Set before reading, so a failed attempt is not repeated for each new device.
  presetsRead_ = true;
  std::optional<std::string> text = ReadText(UpdatedPresetsPath());
  // The packaged presets stand in only when the updated file cannot be read. An updated file that
  // is empty or does not parse leaves no presets, and the fixed defaults apply.
  if (!text) {
    auto* device = Utility::MyDevice::Get();
    if (device && device->resources)
      if (auto bytes = device->resources->Read(kPackagedPresets))
        text = std::string(bytes->begin(), bytes->end());
  }
  if (!text || text->empty()) return;
  auto doc = Utility::ParseJson(*text);
  if (!doc || !doc->is_object()) return;
  auto section = doc->find("Android");
  if (section == doc->end() || !section->is_object()) return;
  // Copied, because the parsed document ends with this call while the section is needed for later
  // devices.
  mControllerData = std::make_unique<Json>(*section);
}

ControllerConfig::GameController ControllerConfig::_GetControllerDefaultSetting(
    const std::string& deviceName) {
  GameController profile(deviceName);
  LoadPresets();
  bool matched = false;
  if (mControllerData) {
    // The scan goes on after a match. When several presets name the device, a later one overwrites
    // the slots it has members for, and the labels are those of the last.
    for (const auto& preset : *mControllerData) {
      auto model = preset.find("_model");
      if (!preset.is_object() || model == preset.end() || !model->is_string()) continue;
      std::string names = model->get<std::string>();
      size_t start = 0;
      while (true) {
        // "_model" may list several names: "PadA | PadB" is tried as "PadA" and then "PadB". On
        // the last name bar is npos, and substr takes the rest of the text. The match is exact,
        // letter case included.
        size_t bar = names.find('|', start);
        if (Trim(std::string_view(names).substr(start, bar - start)) == deviceName) {
          // Cleared before LoadJSON, which adds the preset's labels through LoadSlot; clearing
          // afterwards would lose them.
          ActiveController::buttonData.clear();
          ActiveController::SetLabel("Name", deviceName);
          profile.LoadJSON(preset);
          ActiveController::PrintControllerMapping();
          matched = true;
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
      }
    }
  }
  if (matched) return profile;
  // Only the four face slots differ for this name; the shoulder slots are the same for every
  // unmatched device.
  bool unknown = deviceName == "Unknown Device";
  profile.A = unknown ? 500 : 19;
  profile.B = unknown ? 501 : 20;
  profile.X = unknown ? 513 : 21;
  profile.Y = unknown ? 502 : 22;
  profile.L1 = 17;
  profile.L2 = 15;
  profile.R1 = 18;
  profile.R2 = 16;
  ActiveController::buttonData.clear();
  ActiveController::SetLabel("Name", deviceName);
  ActiveController::AddMappingWithName(profile.A, "A");
  // A + 1 is the B slot in both sets: 501 after 500, or 20 after 19.
  ActiveController::AddMappingWithName(profile.A + 1, "B");
  ActiveController::AddMappingWithName(profile.X, "X");
  ActiveController::AddMappingWithName(profile.Y, "Y");
  ActiveController::AddMappingWithName(17, "L1");
  ActiveController::AddMappingWithName(15, "L2");
  ActiveController::AddMappingWithName(18, "R1");
  ActiveController::AddMappingWithName(16, "R2");
  return profile;
}

Json ControllerConfig::SaveJSON() const {
  Json out = Json::object();
  out["CurrentControllerName"] = mCurrentControllerName;
  Json list = Json::array();
  for (const auto& profile : mListController) list.push_back(profile->SaveJSON());
  out["ListController"] = std::move(list);
  return out;
}

void ControllerConfig::LoadJSON(const Json& data) {
  if (!data.is_object()) return;
  if (auto name = data.find("CurrentControllerName"); name != data.end() && name->is_string())
    mCurrentControllerName = name->get<std::string>();
  auto list = data.find("ListController");
  if (list == data.end() || !list->is_array()) return;
  // Points into the list, so it is dropped before the profiles are destroyed; CurrentController
  // finds it again by name.
  mCurrentController = nullptr;
  mListController.clear();
  std::optional<size_t> lastPlaceholder;
  for (const auto& element : *list) {
    auto profile = std::make_unique<GameController>();
    // An element that is not an object still adds a profile, with an empty name and zero slots.
    profile->LoadJSON(element);
    // Holds the index of the last placeholder. "non-device" followed by "PadA" loads as "PadA"
    // alone, while a list of just "non-device" is left as it is.
    if (profile->Name == kNoDevice) lastPlaceholder = mListController.size();
    mListController.push_back(std::move(profile));
  }
  // A saved list keeps the real devices only; without a placeholder nothing is removed.
  if (mListController.size() >= 2 && lastPlaceholder)
    mListController.erase(mListController.begin() + static_cast<std::ptrdiff_t>(*lastPlaceholder));
}

}  // namespace tw
