// The touch buttons' function table as stored in the settings ("GameSetting": a JSON object of
// control-type names to console buttons), and the operations that clear stored data.
// Main thread only.
#pragma once

#include <nlohmann/json.hpp>

namespace tw {

class GameSettings {
 public:
  static constexpr const char* GameSettingKey = "GameSetting";
  static inline nlohmann::ordered_json Data = nlohmann::ordered_json::object();

  static void LoadSettings();
  static void SaveSettings();
  static void ClearCacheGameSetting();
  static void ClearAllPlayerPrefs();
  static void ClearSaveFiles();
};

}  // namespace tw
