/*
 * Runs the backend sign-in and keeps the account state that lives in the settings. A login call
 * shows a waiting dialog, switches cloud saving on and hands the credentials to CindralSDK, which
 * answers through callbacks. Success leads from the player id to the cell list and on to
 * SyncSave(), while a confirmation dialog opens without waiting for those requests; failure
 * restores the cloud-save switch and shows an error. The SDK, services and game manager are looked
 * up at each use and may be absent.
 */
#include "backend/AccountManager.h"

#include <algorithm>
#include <cctype>

#include "backend/CindralSDK.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "frame/BuildSettings.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "input/ControllerConfig.h"
#include "platform/Log.h"
#include "utility/CountryDetectorAndroid.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

constexpr const char* kTag = "AccountManager";

std::string Text(const char* key) { return Utility::MyLocalizationManager::LoadKey(key); }

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so each character goes through
  // unsigned char first.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need GameSave and
// ControllerConfig as complete types, and the header only declares them.
AccountManager::AccountManager() = default;
AccountManager::~AccountManager() = default;

std::string AccountManager::GAME_INFO_ID() { return BuildSettings::Get("gameInfoId"); }

// --- life cycle

void AccountManager::Start() {
  // std::exchange returns the old flag, so a second Start() does no setup and sends no second
  // configuration request.
  if (std::exchange(started_, true)) return;
  auto* sdk = CindralSDK::instance();
  if (sdk) sdk->Setup(GAME_INFO_ID());
  // With nothing stored, cloud saving is on; a stored value other than 1 reads as off.
  mIsCloudSave = Utility::MySettings::GetInt(kCloudSave, 1) == 1;
  if (sdk) sdk->DownloadGameConfigFromServer();
}

void AccountManager::Update() {
  UpdateSaveTimers();
  // The forced-update check, once per run, on the first frame after the build configuration
  // has loaded.
  if (GameConfigs::configLoaded && !isCheckingNewVersion && !newVersionChecked)
    CheckingForceUpdateNewVersion(GameConfigs::gameKey, GameConfigs::GameClientVersion,
                                  kForceUpdateOs);
}

void AccountManager::OnApplicationPause(bool paused) {
  // Timers only advance in the per-frame step, so a wait that began before the app went away
  // starts afresh rather than running out the moment the app comes back.
  if (!paused) return;
  if (mTimerSyncTimeout) mTimerSyncTimeout->SetTime(timeCountDown);
  if (mTimerUploadSave) mTimerUploadSave->SetTime(timeCountDown);
}

void AccountManager::OnDisable() {
  // A duplicate leaves before storing, so its own mIsCloudSave cannot overwrite the setting of the
  // instance in use.
  if (isDuplicate()) return;
  StoreCloudSave();
  Utility::MySettings::Save();
}

// --- account state

bool AccountManager::IsAuthenticated() {
  auto* sdk = CindralSDK::instance();
  return sdk && sdk->IsAuthenticated();
}

int32_t AccountManager::UserAge() {
  return Utility::MySettings::GetInt(GameConfigs::KEY_USER_AGE, -1);
}

void AccountManager::SetUserAge(int32_t age) {
  Utility::MySettings::SetInt(GameConfigs::KEY_USER_AGE, age);
}

// With no age entered, AgeTypeOf() receives -1, so the policy has to cover that value too.
GameConfigs::TYPE_AGE AccountManager::AgeType() { return AgeGatePolicy::AgeTypeOf(UserAge()); }

std::string AccountManager::GetDeviceCountry() {
  return Utility::CountryDetectorAndroid::GetCountryCode();
}

bool AccountManager::GetAdBlockedStatusByRegion() {
  auto* sdk = CindralSDK::instance();
  // The list is read afresh on each call. Without an SDK it is empty, and the answer is then
  // false.
  blockedRegions = sdk ? sdk->GetUnderAgeAdBlockedRegions() : std::vector<std::string>{};
  const std::string country = Lower(Country());
  // Both sides are lowercased, so a listed "US" matches a country given as "us".
  return std::any_of(blockedRegions->begin(), blockedRegions->end(),
                     [&](const std::string& region) { return Lower(region) == country; });
}

std::string AccountManager::GameTitle() {
  auto* sdk = CindralSDK::instance();
  return sdk ? sdk->GetGameTitle() : std::string();
}

std::string AccountManager::GameDataID() {
  auto* sdk = CindralSDK::instance();
  // A missing id and a missing SDK both come back as an empty string.
  return sdk ? sdk->GameDataID().value_or("") : std::string();
}

void AccountManager::SetIsCloudSave(bool on) {
  mIsCloudSave = on;
  StoreCloudSave();
}

void AccountManager::StoreCloudSave() const {
  Utility::MySettings::SetInt(kCloudSave, mIsCloudSave ? 1 : 0);
}

bool AccountManager::HasEmailCollected() {
  return Utility::MySettings::GetInt(kEmailFilled, 0) > 0;
}
void AccountManager::SetHasEmailCollected(bool collected) {
  Utility::MySettings::SetInt(kEmailFilled, collected ? 1 : 0);
}

bool AccountManager::HasRequestedToHideSubscribeDialog() {
  return Utility::MySettings::GetInt(kHideSubscribeDialog, 0) > 0;
}
void AccountManager::SetHasRequestedToHideSubscribeDialog(bool hide) {
  Utility::MySettings::SetInt(kHideSubscribeDialog, hide ? 1 : 0);
}

GameSave& AccountManager::GameSaveManager() {
  if (!mGameSave) mGameSave = std::make_unique<GameSave>();
  return *mGameSave;
}

ControllerConfig& AccountManager::ControllerConfigManager() {
  if (!mControllerConfig) mControllerConfig = std::make_unique<ControllerConfig>();
  return *mControllerConfig;
}

// --- sign-in

void AccountManager::LoginGooglePlay(const std::string& authCode) {
  if (authCode.empty()) return;
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  // Shown only after the checks above: a return without a request would leave the waiting dialog
  // up and cloud saving switched on, with no callback to undo either.
  _ShowLoading();
  sdk->AuthenticateGG(
      authCode,
      engine::BindFn<void(TokenResult)>(this, [this](const TokenResult&) { _OnLoginSuccessful(); }),
      engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t, const std::string& message) {
        _OnLoginError("LoginGooglePlay() - errorCode", message);
      }));
}

void AccountManager::LoginViaGameCenter(const std::string& publicKeyURL,
                                        const std::string& playerID, const std::string& bundleID,
                                        const std::string& timestamp, const std::string& salt,
                                        const std::string& signature,
                                        const std::string& /*picture*/,
                                        const std::string& playerName) {
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  _ShowLoading();
  sdk->AuthenticateGameCenter(
      publicKeyURL, playerID, bundleID, timestamp, salt, signature, playerName,
      engine::BindFn<void(TokenResult)>(this, [this](const TokenResult&) { _OnLoginSuccessful(); }),
      engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t, const std::string& message) {
        _OnLoginError("LoginGameCenter() - errorCode", message);
      }));
}

void AccountManager::SignOutKorvane() {
  // The cloud-save switch stays as it is on sign-out.
  if (auto* sdk = CindralSDK::instance()) sdk->ClearToken();
  // The next account must not see, or write to, the cells of this one, nor take this one's
  // records for its own.
  mListCell.reset();
  ForgetCloudRecords();
  Utility::MySettings::SetString(KEY_CLOUD_ACCOUNT, "");
}

void AccountManager::_ShowLoading() {
  const std::string title = Text("_DIALOG_TITLE_SIGN_IN_GAME_SERVER");
  // The dialog handle is static and shared, so a loading dialog that is already open is given the
  // new title instead of a second one opening on top.
  DialogLoading* loading = GameManager::mLoadingDialog.get();
  if (loading) {
    loading->SetTitle(title);
  } else if (auto* gm = GameManager::instance()) {
    loading = gm->CreateLoadingDialog("", title, nullptr);
    GameManager::mLoadingDialog = loading;
  }
  if (loading) loading->SetActiveButton(false);
  // Signing in switches cloud saving on; a failed sign-in puts the old value back.
  mIsCloudSaveOriginalState = mIsCloudSave;
  // The old value has to be remembered before this call overwrites it. If the switch was off,
  // false is remembered and 1 is stored; _OnLoginError() then puts 0 back. There is room for one
  // remembered value, so this serves one sign-in at a time.
  SetIsCloudSave(true);
}

void AccountManager::_HideLoading(const std::string& /*data*/) {
  // The handle is cleared whether or not a dialog was there, so calling this again is harmless:
  // the player's confirmation and a failed cell list can both end the same wait.
  if (auto loading = GameManager::mLoadingDialog) loading->FinishedLoading("");
  GameManager::mLoadingDialog.reset();
}

void AccountManager::HideLoadingAfterLoginConfirm(const std::string& /*msg*/) {
  mDialogLoginSuccess.reset();
  _HideLoading("");
}

void AccountManager::OnUserLoginConfirmedAction(const std::string& /*data*/) {
  IsReadyToPromptForCloudSaveTransfer = true;
}

void AccountManager::_OnLoginSuccessful() {
  mCloudControllerConfig.reset();  // the record belonged to the account signed in before
  auto* services = ServicesManager::instance();
  if (services) {
    // The sign-in state is updated before updateButtonStatusAction runs further down, so a
    // listener that reads it there sees the new state.
    services->isSigningServer = false;
    services->SetSignInStatus(true);
  }

  if (auto* sdk = CindralSDK::instance()) {
    sdk->GetUserID_New(
        engine::BindFn<void(std::string)>(
            this,
            [this](std::string playerId) {
              if (auto* analytics = AnalyticsManager::instance())
                analytics->UpdateUserProperties(playerId, std::nullopt);
              // Comes before the list is fetched: SyncSave() compares slots with the recorded
              // checksums, and those of another account must be gone by then.
              AdoptCloudAccount(playerId);
              // Looked up again because this callback may run long after the outer pointer was
              // obtained.
              auto* client = CindralSDK::instance();
              if (!client) return;
              client->GetGameCellList_New(engine::BindFn<void(std::vector<GameCellDownloadDTO>)>(
                                              this,
                                              [this](std::vector<GameCellDownloadDTO> cells) {
                                                // Stored before SyncSave(), which works from this
                                                // list and would otherwise have to fetch one itself.
                                                mListCell = std::move(cells);
                                                SyncSave();
                                              }),
                                          engine::BindFn<void(int32_t, std::string)>(
                                              this, [this](int32_t, const std::string&) {
                                                // Without the list no sync is started here, but the
                                                // sign-in stands; only the waiting message is ended.
                                                HideLoadingAfterLoginConfirm("");
                                              }));
            }),
        [](int32_t code, const std::string& message) {
          // Without a player id the chain stops here: no account is adopted, no cells are fetched
          // and no sync starts. The player stays signed in, and the confirmation below still ends
          // the wait.
          platform::Log(
              platform::LogLevel::Warning, kTag,
              "no player id after the sign-in (" + std::to_string(code) + "): " + message);
        });
  }

  if (services && services->updateButtonStatusAction) services->updateButtonStatusAction(true);

  DialogConfirmation* confirmation = nullptr;
  if (auto* gm = GameManager::instance())
    confirmation = gm->CreateConfirmationDialog("", Text("_DIALOG_TITLE_SIGN_IN_GAME_SERVER"),
                                                Text("_DIALOG_CONTENT_SIGNED_IN_SUCCESS"), nullptr,
                                                TextAnchor::UpperCenter);
  mDialogLoginSuccess = confirmation;
  if (!confirmation) {
    // Nothing to confirm, so nothing would end the waiting message.
    HideLoadingAfterLoginConfirm("");
    return;
  }
  auto hide = engine::Bind(this, &AccountManager::HideLoadingAfterLoginConfirm);
  auto confirmed = engine::Bind(this, &AccountManager::OnUserLoginConfirmedAction);
  // The dialog has one confirm action, so both steps are joined in it: the waiting message is
  // closed first, then the flag is set that lets the main menu offer the cloud-save transfer.
  confirmation->confirmAction = [hide, confirmed](const std::string& data) {
    hide(data);
    confirmed(data);
  };
}

void AccountManager::_OnLoginError(const std::string& prefix, const std::string& error) {
  platform::Log(platform::LogLevel::Warning, kTag, prefix + ": " + error);
  auto* services = ServicesManager::instance();
  if (services) services->isSigningServer = false;
  // Relies on _ShowLoading() having run for this attempt. Without it the remembered value could be
  // the initial false or one from an earlier sign-in, and that would be stored as the player's
  // choice.
  SetIsCloudSave(mIsCloudSaveOriginalState);
  // The waiting dialog is closed before the error dialog is created. The player gets a fixed
  // localized text; the backend's own message goes only to the log.
  _HideLoading("");
  if (auto* gm = GameManager::instance())
    (void)gm->CreateConfirmationDialog("", Text("_DIALOG_TITLE_SIGN_IN_ERROR"),
                                       Text("_DIALOG_CONTENT_SIGN_IN_ERROR_GAME_SERVER"), nullptr,
                                       TextAnchor::UpperCenter);
  if (services && services->updateButtonStatusAction) services->updateButtonStatusAction(false);
}

}  // namespace tw
