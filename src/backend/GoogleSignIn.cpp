/*
 * Draws the sign-in button and the leaderboard tab and passes presses on. Events only raise a
 * pending flag; the next Update reads ServicesManager again and redraws everything at once. A
 * press must pass the network test before ServicesManager gets the button's callback and the state
 * last drawn. The Game Center button adds a timeout to that path and uses dialog slots in
 * GameManager that ServicesManager uses too.
 */
#include "backend/GoogleSignIn.h"

#include "backend/ServicesManager.h"
#include "engine/core/Bind.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "frame/ISettingsDialog.h"
#include "frame/NetworkManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

void GoogleSignIn::OnEnable() { isUpdate = true; }

void GoogleSignIn::Update() {
  if (isUpdate) Refresh();
}

void GoogleSignIn::Refresh() {
  auto* services = ServicesManager::instance();
  // A returning player whose token has run out is drawn as signed out, so the next press signs in
  // again.
  signed_ = services && services->hasSignedInBefore && services->isAccessTokenValid();
  if (auto* shown = signedObj.get()) shown->SetActive(signed_);
  if (auto* label = text.get())
    label->SetText(
        Utility::MyLocalizationManager::LoadKey(signed_ ? kLabelSignedIn : SignedOutLabel()));
  const std::string& sprite = colorStates[signed_ ? 1 : 0];
  // An empty sprite name leaves the present picture in place.
  if (auto* picture = image.get(); picture && !sprite.empty()) picture->SetSprite(sprite);
  if (auto* settings = dynamic_cast<ISettingsDialog*>(dialogSettings.get())) settings->_Refresh();
  isUpdate = false;
}

// The outcome passed in is ignored, because Refresh works it out again from ServicesManager.
void GoogleSignIn::UpdateButtonName(bool /*isSigned*/) { isUpdate = true; }

void GoogleSignIn::OnButtonClick() {
  if (NetworkManager::IsConnect()) {
    SignInOrOut();
    return;
  }
  auto* network = NetworkManager::instance();
  auto* gm = GameManager::instance();
  if (!network || !gm) return;
  // The dialog's retry runs this press again, which looks at the network once more.
  auto again = engine::Bind(this, &GoogleSignIn::OnButtonClick);
  network->onRetryCallback = [again](bool) { again(); };
  // The dialog can outlast this call, so its handler keeps a Ref and tests it when the answer
  // comes.
  engine::Ref<NetworkManager> manager(network);
  (void)gm->CreateNoInternetSignInRequiredDialog(
      [manager](const std::string& data) {
        if (auto* n = manager.get()) n->OnConnectionRetry(data);
      },
      nullptr, std::nullopt, true);
}

void GoogleSignIn::SignInOrOut() {
  if (auto* services = ServicesManager::instance())
    services->PlatformSignin(engine::Bind(this, &GoogleSignIn::UpdateButtonName), signed_);
}

// --- Game Center

void GameCenterSignIn::OnEnable() { UpdateButtonName(false); }

// An answer has come, so the timeout is cancelled before it can open its notice. OnEnable takes
// this path too, which clears dialogs left in the shared slots.
void GameCenterSignIn::UpdateButtonName(bool isSigned) {
  GoogleSignIn::UpdateButtonName(isSigned);
  CancelInvokes();
  if (auto loading = GameManager::mLoadingDialog) loading->FinishedLoading("");
  GameManager::mLoadingDialog.reset();
  if (auto notice = GameManager::dialogCheckingCallbackGameCenter) notice->FinishedLoading("");
  GameManager::dialogCheckingCallbackGameCenter.reset();
}

void GameCenterSignIn::SignInOrOut() {
  // A second press restarts the wait: presses at 0 s and 3 s give one check, at 8 s.
  CancelInvokes();
  Invoke(kGameCenterWait, engine::BindFn<void()>(this, [this] { checkCallbackFromGameCenter(); }));
  if (auto loading = GameManager::mLoadingDialog) loading->FinishedLoading("");
  GameManager::mLoadingDialog.reset();
  if (auto* gm = GameManager::instance()) {
    if (auto* loading = gm->CreateLoadingDialog(
            "", Utility::MyLocalizationManager::LoadKey("_DIALOG_PROCESSING"), nullptr)) {
      loading->SetActiveButton(false);
      GameManager::mLoadingDialog = loading;
    }
  }
  // Comes last because a sign-out answers within this call, and that answer must find the timer
  // and dialog it has to clear.
  GoogleSignIn::SignInOrOut();
}

void GameCenterSignIn::checkCallbackFromGameCenter() {
  if (auto loading = GameManager::mLoadingDialog) loading->FinishedLoading("");
  GameManager::mLoadingDialog.reset();
  // A filled slot means the notice was already given, so no second one is stacked on it.
  if (GameManager::dialogCheckingCallbackGameCenter) return;
  if (auto* gm = GameManager::instance())
    GameManager::dialogCheckingCallbackGameCenter = gm->CreateConfirmationDialog(
        "", Utility::MyLocalizationManager::LoadKey("_SIGN_IN_APPLE_ID"),
        Utility::MyLocalizationManager::LoadKey("_NOT_ENABLE_GAMECENTER_ON_DEVICE_SETTINGS"),
        nullptr, TextAnchor::UpperCenter);
}

// --- the tab

void TapButtonController::Init(bool active, std::function<void()> action) {
  showLeaderboardAction = std::move(action);
  mIsActive = active;
  Show();
}

void TapButtonController::OnTapClicked() {
  if (mIsActive) return;
  // The state changes before the action runs, so the action already sees this tab as active.
  mIsActive = true;
  Show();
  if (showLeaderboardAction) showLeaderboardAction();
}

// Switches the tab off without running its action.
void TapButtonController::DeActiveTap() {
  if (!mIsActive) return;
  mIsActive = false;
  Show();
}

void TapButtonController::Show() {
  if (auto* on = mActiveObj.get()) on->SetActive(mIsActive);
  if (auto* off = mInActiveObj.get()) off->SetActive(!mIsActive);
}

}  // namespace tw
