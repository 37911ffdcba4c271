/*
 * A once-a-second loop and the tap handler both draw through UpdateUISignalStatus and share
 * startTime, the moment of the last tap. The loop leaves the icon alone until more than
 * kHoldMillis have passed since then, so the opaque icon drawn by a tap is not faded early.
 */
#include "netplay/dialogs/WifiSignalUIController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/GameManager.h"
#include "netplay/MultiplayerManager.h"
#include "utility/MyDevice.h"

namespace tw {

// While there is no device clock the time reads 0, and 0 - 0 never exceeds kHoldMillis, so Refresh
// draws nothing.
int64_t WifiSignalUIController::NowMillis() {
  auto* device = Utility::MyDevice::Get();
  return device && device->clock ? device->clock->UnixMillis() : 0;
}

int32_t WifiSignalUIController::Quality() {
  auto* manager = MultiplayerManager::Instance();
  return manager ? manager->GetPinger().number() : 0;
}

void WifiSignalUIController::Start() {
  auto* gm = GameManager::instance();
  const bool online = gm && gm->ModePlay() == GameManager::PlayingMode::Multiplayer_Online;
  if (wifiSignalObject) wifiSignalObject->SetActive(online);
  if (!online) return;
  // Zero lies far more than 5 s before the present wall-clock time, so the first pass of Refresh
  // draws at once.
  startTime = 0;
  StartTask(Refresh());
}

engine::Task WifiSignalUIController::Refresh() {
  for (;;) {
    if (NowMillis() - startTime > kHoldMillis) UpdateUISignalStatus(Quality(), true);
    co_await engine::Seconds(1.0);
  }
}

void WifiSignalUIController::UpdateUISignalStatus(int32_t number, bool enabletransparent) {
  if (!WifiImage || templateWifiSignalList.empty()) return;
  auto* image = WifiImage->Get<engine::Image>();
  if (!image) return;
  // With four sprites, 7 becomes 3 and -1 becomes 0. The emptiness check above keeps the upper
  // bound from being -1, below the lower one, which clamp does not allow.
  const size_t index = static_cast<size_t>(
      std::clamp<int32_t>(number, 0, static_cast<int32_t>(templateWifiSignalList.size()) - 1));
  image->SetSprite(templateWifiSignalList[index]);
  image->SetColor(image->color().WithAlpha(enabletransparent ? opacity : 1.0f));
}

void WifiSignalUIController::OnWifiSignalClick() {
  startTime = NowMillis();
  UpdateUISignalStatus(Quality(), false);
}

}  // namespace tw
