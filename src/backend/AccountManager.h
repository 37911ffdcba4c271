// The player's account as the rest of the app sees it: the device's country, the entered age and
// its age type, and the one save-slot store and the one gamepad profile store, which live as long
// as this manager. Main thread only.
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

 private:
  std::unique_ptr<GameSave> gameSave_;
  std::unique_ptr<ControllerConfig> controllerConfig_;
};

}  // namespace tw
