// The player's account as the rest of the app sees it: the device's country, the entered age and
// its age type, and the one save-slot store and the one gamepad profile store, which live as long
// as this manager. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/ControllerConfigRecords.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "frame/GameConfigs.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

class GameSave;
class ControllerConfig;

class AccountManager : public CindralSingleton<AccountManager> {
 public:
  AccountManager();
  ~AccountManager() override;

  [[nodiscard]] static std::string Country() {
    return Utility::MyLocalizationManager::CountryCode();
  }

  // Made on first use and kept.
  [[nodiscard]] GameSave& GameSaveManager();
  [[nodiscard]] ControllerConfig& ControllerConfigManager();

  // The entered age ("KEY_USER_AGE"); -1 when none has been entered.
  [[nodiscard]] static int32_t UserAge();
  static void SetUserAge(int32_t age);
  [[nodiscard]] static GameConfigs::TYPE_AGE AgeType();

  // ---- controller-configuration cloud copy (AccountManagerControllerConfig.cpp) ----
  // Writes the live mapping to the mapping file and uploads it under the build's record id.
  void SaveControllerConfig();
  // Fetches the backend's mapping into the mapping file and applies it; on "no record" (147)
  // uploads the local one instead. Nothing in the app calls it.
  void LoadControllerConfig();
  // Applies downloaded mapping text; empty or unreadable text changes nothing.
  void _OnDownloadControllerConfigComplete(const std::string& fileData,
                                           const std::string& customData);
  // The record last fetched in this run.
  std::optional<CloudControllerConfigResult> mCloudControllerConfig;

 private:
  engine::Task DownloadControllerConfigFile(std::string address, std::string path);
  // ---- end of the controller-configuration cloud copy ----

 private:
  std::unique_ptr<GameSave> gameSave_;
  std::unique_ptr<ControllerConfig> controllerConfig_;
};

}  // namespace tw
