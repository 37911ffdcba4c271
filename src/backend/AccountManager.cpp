#include "backend/AccountManager.h"

#include "backend/CindralSDK.h"
#include "emulation/GameSave.h"
#include "engagement/AgeGatePolicy.h"
#include "input/ControllerConfig.h"
#include "utility/MyDevice.h"

namespace tw {

AccountManager::AccountManager() = default;
AccountManager::~AccountManager() = default;

GameSave& AccountManager::GameSaveManager() {
  if (!gameSave_) gameSave_ = std::make_unique<GameSave>();
  return *gameSave_;
}

ControllerConfig& AccountManager::ControllerConfigManager() {
  if (!controllerConfig_) controllerConfig_ = std::make_unique<ControllerConfig>();
  return *controllerConfig_;
}

int32_t AccountManager::UserAge() {
  auto* device = Utility::MyDevice::Get();
  return device && device->settings ? device->settings->GetInt(GameConfigs::KEY_USER_AGE, -1) : -1;
}

void AccountManager::SetUserAge(int32_t age) {
  auto* device = Utility::MyDevice::Get();
  if (device && device->settings) (void)device->settings->SetInt(GameConfigs::KEY_USER_AGE, age);
}

GameConfigs::TYPE_AGE AccountManager::AgeType() { return AgeGatePolicy::AgeTypeOf(UserAge()); }

bool AccountManager::IsAuthenticated() {
  CindralSDK* sdk = CindralSDK::instance();
  return sdk && sdk->IsAuthenticated();
}

}  // namespace tw
