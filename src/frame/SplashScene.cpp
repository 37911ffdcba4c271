/*
 * Counts finished start-up checks against _fullValue. Each step restarts the bar's animation
 * toward the new fraction, and the animation of the last step leaves the scene when it ends. The
 * Deadline task runs beside the checks and leaves through the same ContinueToMainMenu, where left_
 * lets only the first caller through.
 */
#include "frame/SplashScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "emulation/GameSave.h"
#include "engagement/CrossPromoManager.h"
#include "engagement/WebviewManager.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "frame/AndroidPermissionGranter.h"
#include "frame/CindralDebug.h"
#include "frame/GameConfigs.h"
#include "frame/GetInfoNativeDevice.h"
#include "frame/NetworkManager.h"
#include "frame/SceneOpener.h"

namespace tw {

void SplashScene::Awake() {
  GetInfoNativeDevice::getNativeRender();
  // The bar's animation gets a component of its own because each step calls StopAllTasks on it; on
  // the scene itself that would also stop RunChecks and Deadline.
  auto& animation = object().Add<SplashSliderAnimation>();
  _countCorou = engine::Ref<engine::Component>(&animation);
}

void SplashScene::Start() {
  StartTask(RunChecks());
  StartTask(Deadline());
}

engine::Task SplashScene::RunChecks() {
  if (auto* saves = GameSave::Instance()) saves->CopyFolderSaveToSaveUnderage();
  auto askPermission = [] {
    (void)AndroidPermissionGranter::IsPermissionGranted(
        AndroidPermissionGranter::Permission::ACCESS_COARSE_LOCATION);
  };
  if (!NetworkManager::IsConnect()) {
    // No legal check can answer offline: the packaged country rules apply, or the age gate
    // would treat every country alike once the network is back.
    if (auto* sdk = CindralSDK::instance()) sdk->ApplyPackagedCountryTable();
    _fullValue = 1;
    askPermission();
    AddStep();
    co_return;
  }
  // The four steps are the legal answer, the link table, the end of the promotion wait and the
  // permission request. The total must be set before the callbacks below, which may run at once
  // and divide by it.
  _fullValue = 4;
  engine::Ref<SplashScene> self(this);
  auto legal = [self] {
    if (!self) return;
    self->legalAnswered_ = true;
    self->AddStep();
  };
  if (auto* sdk = CindralSDK::instance()) {
    sdk->CheckForUpdateLegal(legal, legal);
  } else {
    legal();  // no backend in this run: nothing to wait for
  }
  auto linked = [self] {
    if (self) self->AddStep();
  };
  if (auto* web = WebviewManager::instance()) {
    web->LoadLink(linked, linked);
  } else {
    linked();
  }
  // The promotion's download ends in one of its two marks; a failure counts as done.
  for (;;) {
    // Fetched anew each frame, so the wait also ends if the manager goes away.
    auto* promo = CrossPromoManager::instance();
    if (!promo || promo->isCompleteDownloadGif() || promo->isNotCompletedCrossPromo()) break;
    co_await engine::NextFrame();
  }
  AddStep();
  askPermission();
  AddStep();
}

engine::Task SplashScene::Deadline() {
  co_await engine::Seconds(kLongestWait);
  if (left_) co_return;
  // A total above 1 marks the online path; offline, RunChecks has already applied the table.
  if (!legalAnswered_ && _fullValue > 1) {
    // The legal check never answered: the packaged country rules apply.
    if (auto* sdk = CindralSDK::instance()) sdk->ApplyPackagedCountryTable();
  }
  ContinueToMainMenu(CustomData{});
}

void SplashScene::SetCountProcessInit(int32_t n) {
  _countProcessInit = n;
  CindralDebug::Log("countProcessInit: ", n, "/", _fullValue);
  if (!_countCorou) return;
  // Also drops the earlier animation's onDone if it has not run yet; the bar moves on from where
  // it stands.
  _countCorou->StopAllTasks();
  // With a total of 4, the first step aims at 0.25 and the fourth at 1.
  const float target = static_cast<float>(n) / static_cast<float>(std::max(1, _fullValue));
  std::function<void()> onDone;
  if (n >= _fullValue) {
    engine::Ref<SplashScene> self(this);
    onDone = [self] {
      if (self) self->ContinueToMainMenu(CustomData{});
    };
  }
  engine::Task animation = LerpSliderValue(target, 1.0f, std::move(onDone));
  _countCorou->StartTask(std::move(animation));
}

engine::Task SplashScene::LerpSliderValue(float tarFloat, float inTime,
                                          std::function<void()> onDone) {
  float t = 0;
  while (t < 1) {
    t += static_cast<float>(engine::Runtime::Get().time().deltaTime) / inTime;
    if (_slider) {
      // Read afresh each frame, so the bar eases instead of moving evenly. From 0 to 1 in four
      // frames of 0.25 s it shows 0.25, 0.625, about 0.906 and 1; the clamp keeps a long frame
      // from overshooting.
      const float from = _slider->value();
      _slider->SetValue(from + (tarFloat - from) * std::clamp(t, 0.0f, 1.0f));
    }
    co_await engine::NextFrame();
  }
  if (onDone) onDone();
}

std::string SplashScene::NextScene() {
  // Any one of the three conditions is enough for the age gate.
  if (AccountManager::UserAge() == -1 || GameConfigs::LegalReferenceUpdated() ||
      !GameConfigs::ConsentAccepted())
    return "AgeGate";
  return "MainMenu";
}

void SplashScene::ContinueToMainMenu(const CustomData&) {
  if (left_) return;
  // Set before the scene opens, so a late animation or deadline does nothing.
  left_ = true;
  ShowNewScene(NextScene());
}

void SplashScene::ShowNewScene(const std::string& scene) {
  // Needs a SceneOpener on this same object; without one no scene opens.
  if (auto* opener = object().Get<SceneOpener>()) opener->OpenScene(scene);
}

}  // namespace tw
