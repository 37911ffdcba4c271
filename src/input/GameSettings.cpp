#include "input/GameSettings.h"

#include <filesystem>

#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {
platform::SettingsStore* Store() {
  auto* device = Utility::MyDevice::Get();
  return device ? device->settings.get() : nullptr;
}
}  // namespace

void GameSettings::LoadSettings() {
  Data = nlohmann::ordered_json::object();
  auto* store = Store();
  if (!store || !store->HasKey(GameSettingKey)) return;
  auto doc = Utility::ParseJson(store->GetString(GameSettingKey));
  if (doc && doc->is_object())
    Data = std::move(*doc);
  else
    platform::Log(platform::LogLevel::Error, "INPUT",
                  "[GameSetting::LoadSetting] Data is NULL !!!!");
}

void GameSettings::SaveSettings() {
  if (auto* store = Store(); store && !store->SetString(GameSettingKey, Data.dump()))
    platform::Log(platform::LogLevel::Warning, "INPUT", "cannot store the touch button table");
}

void GameSettings::ClearCacheGameSetting() {
  if (auto* store = Store(); store && store->HasKey(GameSettingKey))
    if (auto deleted = store->DeleteKey(GameSettingKey); !deleted)
      platform::Log(platform::LogLevel::Warning, "INPUT",
                    "cannot clear the touch button table: " + deleted.error());
}

void GameSettings::ClearAllPlayerPrefs() {
  if (auto* store = Store())
    if (auto deleted = store->DeleteAll(); !deleted)
      platform::Log(platform::LogLevel::Warning, "INPUT",
                    "cannot clear the settings: " + deleted.error());
}

void GameSettings::ClearSaveFiles() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->dataFolder) return;
  std::error_code error;
  for (int n = 0; n < 3; ++n)
    std::filesystem::remove(device->dataFolder->Root() / "Save" / (std::to_string(n) + ".sav"),
                            error);
}

}  // namespace tw
