// The cloud-save synchronisation.
#include "backend/AccountManager.h"
#include "emulation/GameSave.h"
#include "utility/MyDevice.h"

namespace tw {

// Starts a synchronisation from the cached cell list; without a list there is nothing to do.
void AccountManager::SyncSave() {
  if (!mListCell) return;
}

bool AccountManager::HasLocalSaveForReconnect() {
  auto* device = Utility::MyDevice::Get();
  if (!device || device->settings->GetInt(kHasLocalSaveForReconnect, 0) != 1) return false;
  GameSave* saves = GameSave::Instance();
  return saves && saves->IsExist(-1);
}

void AccountManager::SetHasLocalSaveForReconnect(bool value) {
  if (auto* device = Utility::MyDevice::Get())
    (void)device->settings->SetInt(kHasLocalSaveForReconnect, value ? 1 : 0);
}

}  // namespace tw
