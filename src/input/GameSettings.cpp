/*
 * Keeps the touch-button table as one JSON text under a single settings key, with Data as the copy
 * in memory. Loading replaces Data and saving writes it whole, so changes must be in Data before
 * the save.
 */
#include "input/GameSettings.h"

#include <filesystem>

#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"
#include "utility/ParseJson.h"

namespace tw {

void GameSettings::LoadSettings() {
  // Emptied first, so a missing key or text that is not a JSON object leaves an empty table rather
  // than old entries.
  Data = nlohmann::ordered_json::object();
  if (!Utility::MySettings::HasKey(GameSettingKey)) return;
  auto doc = Utility::ParseJson(Utility::MySettings::GetString(GameSettingKey));
  if (doc && doc->is_object())
    Data = std::move(*doc);
  else
    platform::Log(platform::LogLevel::Error, "INPUT",
                  "[GameSetting::LoadSetting] Data is NULL !!!!");
}

void GameSettings::SaveSettings() { Utility::MySettings::SetString(GameSettingKey, Data.dump()); }

void GameSettings::ClearCacheGameSetting() {
  if (Utility::MySettings::HasKey(GameSettingKey)) Utility::MySettings::DeleteKey(GameSettingKey);
}

void GameSettings::ClearAllPlayerPrefs() {
  if (auto* store = Utility::MySettings::Store())
    if (auto deleted = store->DeleteAll(); !deleted)
      platform::Log(platform::LogLevel::Warning, "INPUT",
                    "cannot clear the settings: " + deleted.error());
}

void GameSettings::ClearSaveFiles() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->dataFolder) return;
  // With an error code, remove does not throw on a file system error, and the loop goes on to the
  // next number.
  std::error_code error;
  for (int n = 0; n < 3; ++n)
    std::filesystem::remove(device->dataFolder->Root() / "Save" / (std::to_string(n) + ".sav"),
                            error);
}

}  // namespace tw
