/*
 * Signs the player out first, then deletes the player's files and stored settings, and last makes
 * the running game and save managers drop what they hold. A failed removal is noted and the
 * remaining steps still run.
 */
#include "menu/settings/PlayerDataEraser.h"

#include <system_error>

#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "frame/GameManager.h"
#include "utility/MyDevice.h"

namespace tw {

PlayerDataEraser::Outcome PlayerDataEraser::EraseAll(const std::filesystem::path& root) {
  Outcome outcome;
  if (auto* services = ServicesManager::instance())
    services->SignOut();
  else if (auto* sdk = CindralSDK::instance())
    sdk->ClearToken();
  for (const char* entry : kPlayerEntries) {
    const std::filesystem::path path = root / entry;
    std::error_code error;
    // With an error code this does not throw, and an entry that does not exist counts as removed,
    // so a second erase also succeeds.
    std::filesystem::remove_all(path, error);
    if (error) outcome.failures.push_back(path.string() + ": " + error.message());
  }
  if (auto* device = Utility::MyDevice::Get(); device && device->settings) {
    if (auto cleared = device->settings->DeleteAll(); !cleared)
      outcome.failures.push_back("settings: " + cleared.error());
  }
  // What the running app holds of the settings and the save folder follows the store again.
  if (auto* gm = GameManager::instance()) gm->LoadSoundSetting();
  if (GameSave* saves = GameSave::Instance()) {
    saves->ForgetRootPath();
    saves->mCurFilePath.reset();
  }
  return outcome;
}

}  // namespace tw
