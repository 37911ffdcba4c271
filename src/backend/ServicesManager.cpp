/*
 * Takes a player from a button press to a backend login, and out again. Interactive sign-in runs
 * from PlatformSignin through the platform's authentication to a request for a server code, which
 * AccountManager then logs in with. A player the platform already knows goes straight to the code
 * request, while a failed authentication leads to a ping that decides which notice is shown. The
 * steps share the loading slot in GameManager and one stored button callback.
 */
#include "backend/ServicesManager.h"

#include <chrono>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "frame/BuildSettings.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

constexpr const char* kTag = "ServicesManager";

std::string Text(const char* key) { return Utility::MyLocalizationManager::LoadKey(key); }

// A notice with one button that does nothing more; none when it cannot open.
DialogConfirmation* Notice(const char* titleKey, const char* contentKey) {
  auto* gm = GameManager::instance();
  if (!gm) return nullptr;
  return gm->CreateConfirmationDialog("", Text(titleKey), Text(contentKey), nullptr,
                                      TextAnchor::UpperCenter);
}

}  // namespace

// The services wait in a static slot because they may be handed over before a manager exists.
void ServicesManager::UseGameServices(std::unique_ptr<platform::GameServices> services) {
  configured_ = std::move(services);
}

void ServicesManager::RegisterInstance() {
  CindralSingleton::RegisterInstance();
  // A duplicate must leave the slot alone: the move below empties it, and the services would go to
  // the wrong manager.
  if (isDuplicate()) return;
  services_ = std::move(configured_);
}

void ServicesManager::Start() {
  // The exchange sets the flag and returns its old value, so a second call does nothing.
  if (std::exchange(started_, true)) return;
  InitPlatformServices();
  // A missing key reads as 0, so a first run starts as not signed in.
  const bool once = Utility::MySettings::GetInt(kHasSignedInOnce, 0) == 1;
  hasSignedInBefore = once;
  SingleSignOn = once;
  if (auto* sdk = CindralSDK::instance()) sdk->DownloadControllerMappingFromServer();
}

void ServicesManager::Update() {
  if (services_) services_->Update();
}

void ServicesManager::InitPlatformServices() {
  // The platform client of this device is made by the app; the scopes and the server code it
  // asks for are its own. What is left here is saying whether there is one.
  if (!services_) platform::Log(platform::LogLevel::Info, kTag, "no game services on this device");
}

// --- interactive and silent sign-in

void ServicesManager::SignIn(std::function<void(bool)> callback, bool silent) {
  // Here the callback runs before SignIn returns, so callers must have their own state ready
  // first.
  if (!services_) {
    if (callback) callback(false);
    return;
  }
  services_->Authenticate(silent, [callback = std::move(callback)](bool success) {
    if (callback) callback(success);
  });
}

void ServicesManager::PlatformSignin(std::function<void(bool)> buttonCallback, bool showsSignedIn) {
  updateButtonStatusAction = std::move(buttonCallback);
  PlatformSigninAndroid(showsSignedIn);
}

void ServicesManager::PlatformSigninAndroid(bool showsSignedIn) {
  // A control that offers signing out signs out; one that offers signing in signs in, also for
  // a returning player whose stored token has run out.
  if (hasSignedInBefore && showsSignedIn) {
    // Signing out comes first, so the button's callback finds the flag and the token already dealt
    // with.
    SignOut();
    if (updateButtonStatusAction) updateButtonStatusAction(false);
    return;
  }
  // Only the backend session is lacking here. For example, with hasSignedInBefore true, an expired
  // token and the platform still authenticated, the button shows signed out and the press goes
  // straight to the code request.
  if (IsUserSignIn()) {
    SignInKorvaneServer();
    return;
  }
  // Opened before SignIn, whose callback may run at once and has to find this dialog to close it.
  ReplaceLoading("_DIALOG_SIGNING_IN");
  SignIn(engine::Bind(this, &ServicesManager::PlatformSigninCallback), false);
}

void ServicesManager::PlatformSigninCallback(bool success) {
  // The platform's own state counts as well: a reported failure is overruled when the player is in
  // fact authenticated.
  if (success || IsUserSignIn()) {
    CloseLoading();
    if (auto notice = GameManager::dialogCheckingCallbackGameCenter) {
      notice->FinishedLoading("");
      GameManager::dialogCheckingCallbackGameCenter.reset();
    }
    SignInKorvaneServer();
    return;
  }
  // The loading dialog stays up while the connection is looked at.
  StartTask(checkInternetConnection(engine::Bind(this, &ServicesManager::SignInCheckConnection)));
}

// The outcome is not looked at; if no code can be had, PlayServerAuthenicateCallBack reports it.
void ServicesManager::SelfSignInCallBack(bool /*success*/) { SignInKorvaneServer(); }

void ServicesManager::SignInCheckConnection(bool isConnected) {
  CloseLoading();
  if (isConnected)
    (void)Notice("_DIALOG_TITLE_SIGN_IN_ERROR", "_DIALOG_CONTENT_SIGN_IN_ERROR_ANDROID");
  else
    (void)Notice("_DIALOG_TITLE_NO_INTERNET", "_DIALOG_CONTENT_NO_INTERNET");
}

engine::Task ServicesManager::checkInternetConnection(std::function<void(bool)> callback) {
  // With no device or no ping service this stays null, the wait is skipped and the callback gets
  // false.
  std::unique_ptr<platform::PingRequest> ping;
  if (auto* device = Utility::MyDevice::Get(); device && device->ping)
    ping = device->ping->Start(BuildSettings::Get("pingPublicHost"), std::chrono::seconds(2));
  auto now = [] { return engine::Runtime::Exists() ? engine::Runtime::Get().time().time : 0.0; };
  // A second limit beside the ping's own: started at 10.0, the wait ends at the first frame at or
  // after 12.0, even if the ping never finishes.
  const double deadline = now() + 2.0;
  while (ping && !ping->IsDone() && deadline > now()) co_await engine::NextFrame();
  // An unfinished ping or a negative time means not reached; 0 ms still counts as reached.
  const bool reached = ping && ping->IsDone() && ping->RoundTripMs() >= 0;
  if (callback) callback(reached);
}

DialogConfirmation* ServicesManager::showConnectionError(TextCallback action) {
  auto* gm = GameManager::instance();
  if (!gm) return nullptr;
  return gm->CreateConfirmationDialog("", Text("_DIALOG_TITLE_NO_INTERNET"),
                                      Text("_DIALOG_CONTENT_NO_INTERNET"), std::move(action),
                                      TextAnchor::UpperCenter);
}

// --- the hand-over to the backend

void ServicesManager::SignInKorvaneServer(const std::string& /*message*/) {
  GetMyScore();
  ReplaceLoading("_DIALOG_TITLE_SIGN_IN_GAME_SERVER");
  // Without services an empty code is passed on by hand, so this case ends in the same error
  // notice as an empty answer from the platform.
  if (!services_) {
    OnAuthCodeReturned({});
    return;
  }
  services_->RequestServerAuthCode(true, engine::Bind(this, &ServicesManager::OnAuthCodeReturned));
}

void ServicesManager::OnAuthCodeReturned(const std::string& authCode) {
  // The status is always 0 on this path, so an empty code is the only sign of failure.
  PlayServerAuthenicateCallBack(0, authCode);
}

void ServicesManager::PlayServerAuthenicateCallBack(int32_t status, const std::string& authCode) {
  // An empty code cannot sign anyone in: it is the failure of this step, not a success.
  if (status > 0 || authCode.empty()) {
    ShowGameServerError();
    return;
  }
  // The loading dialog and the button callback are left as they are, since the login's outcome is
  // not yet known here.
  if (auto* account = AccountManager::instance()) {
    account->LoginGooglePlay(authCode);
    return;
  }
  ShowGameServerError();
}

// Shared end of the failures in the code step. It also drops isSigningServer, so the main menu's
// sign-in no longer counts as under way.
void ServicesManager::ShowGameServerError() {
  CloseLoading();
  isSigningServer = false;
  (void)Notice("_DIALOG_TITLE_SIGN_IN_ERROR", "_DIALOG_CONTENT_SIGN_IN_ERROR_GAME_SERVER");
  if (updateButtonStatusAction) updateButtonStatusAction(false);
}

void ServicesManager::SignOut() {
  if (services_) services_->SignOut();
  SetSignInStatus(false);
  // The stored high score goes too, so it is not carried over to the next player who signs in.
  Utility::MySettings::DeleteKey(hiScorePrefs);
  if (auto* account = AccountManager::instance()) {
    account->SignOutKorvane();
    account->OnLogOut();
  } else if (auto* sdk = CindralSDK::instance()) {
    // With no AccountManager to end the session, the token is cleared directly in the SDK.
    sdk->ClearToken();
  }
}

// Changes the field and the stored key together, so the next Start reads what this run last knew.
// SingleSignOn keeps its value.
void ServicesManager::SetSignInStatus(bool isSigned) {
  hasSignedInBefore = isSigned;
  Utility::MySettings::SetInt(kHasSignedInOnce, isSigned ? 1 : 0);
  Utility::MySettings::Save();
}

// Speaks for the platform only; whether the backend token is still good is asked through
// isAccessTokenValid.
bool ServicesManager::IsUserSignIn() const { return services_ && services_->IsAuthenticated(); }

std::string ServicesManager::LocalUserId() const {
  return services_ ? services_->LocalPlayerId() : std::string();
}

std::string ServicesManager::LocalUserName() const {
  return services_ ? services_->LocalPlayerName() : std::string();
}

// Without an SDK the callback and the return value both say false, so a caller may rely on either.
bool ServicesManager::isAccessTokenValid(const std::function<void(bool)>& callback) {
  auto* sdk = CindralSDK::instance();
  if (!sdk) {
    if (callback) callback(false);
    return false;
  }
  return sdk->isAccessTokenValid(callback);
}

void ServicesManager::ShowRequiredSignIn() {
  auto* gm = GameManager::instance();
  if (!gm) return;
  (void)gm->CreateYesNoDialog(
      "", Text("_DIALOG_TITLE_SIGN_IN_REQUIRED"), Text("_DIALOG_CONTENT_SIGN_IN_REQUIRED_ANDROID"),
      Text("_DIALOG_BUTTON_SIGN_IN"), Text("_DIALOG_BUTTON_CANCEL"),
      engine::Bind(this, &ServicesManager::SigninToContinue), nullptr, true, true, nullptr);
}

// Passing no callback also drops the one left by an earlier button press, which then hears nothing
// of this sign-in.
void ServicesManager::SigninToContinue(const std::string& /*data*/) {
  // The prompt says "sign in", so it signs in whatever was stored before.
  PlatformSignin(nullptr, false);
}

// --- loading dialogs

void ServicesManager::ReplaceLoading(const char* titleKey) {
  // Runs even when no new dialog can be opened, so the previous step's title does not stay on
  // screen.
  CloseLoading();
  auto* gm = GameManager::instance();
  DialogLoading* loading = gm ? gm->CreateLoadingDialog("", Text(titleKey), nullptr) : nullptr;
  if (!loading) return;
  loading->SetActiveButton(false);
  GameManager::mLoadingDialog = loading;
}

void ServicesManager::CloseLoading() {
  // An empty slot is allowed, so steps call this without testing first.
  if (auto loading = GameManager::mLoadingDialog) loading->FinishedLoading("");
  GameManager::mLoadingDialog.reset();
}

// --- the other platform

void ServicesManager::CheckForAuthenticateResult() {
  // An authenticated player needs no notice, and the loading dialog is left up.
  if (IsUserSignIn()) return;
  CloseLoading();
  (void)Notice("_DIALOG_TITLE_SIGN_IN_ERROR", "_DIALOG_CONTENT_SIGN_IN_REQUIRED_IOS");
}

void ServicesManager::checkCallbackFromGameCenter() {
  CloseLoading();
  // One notice at a time; PlatformSigninCallback empties the slot on success. If Notice returns
  // null the slot stays empty and a later check tries again.
  if (GameManager::dialogCheckingCallbackGameCenter) return;
  GameManager::dialogCheckingCallbackGameCenter =
      Notice("_SIGN_IN_APPLE_ID", "_NOT_ENABLE_GAMECENTER_ON_DEVICE_SETTINGS");
}

}  // namespace tw
