// The player's account as the rest of the app sees it: the entered age and its age type, and the
// one save-slot store and the one gamepad profile store, which live as long as this manager.
// Also the device's country code. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

  // Made on first use and kept.
  [[nodiscard]] GameSave& GameSaveManager();
  [[nodiscard]] ControllerConfig& ControllerConfigManager();

  // The entered age ("KEY_USER_AGE"); -1 when none has been entered.
  [[nodiscard]] static int32_t UserAge();
  static void SetUserAge(int32_t age);
  [[nodiscard]] static GameConfigs::TYPE_AGE AgeType();
  // The device country code.
  [[nodiscard]] static std::string Country() {
    return Utility::MyLocalizationManager::CountryCode();
  }

 private:
  std::unique_ptr<GameSave> gameSave_;
  std::unique_ptr<ControllerConfig> controllerConfig_;
};

}  // namespace tw
