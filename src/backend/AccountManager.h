// The player's account as the rest of the app sees it: the backend sign-in that turns a platform
// authorisation code into a session and tells the player the outcome, whether the player is
// signed in in this run, the entered age and its age type, the device's country and language,
// the cloud-save switch, the forced-update answer and the news badge, and the one save-slot
// store and the one gamepad profile store, which live as long as this manager. Main thread only:
// the operations, the per-frame step and every backend callback.
//
// One header, one source file per duty: sign-in and account state (AccountManager.cpp), the
// forced-update check, news badge and age upload (AccountManagerUpdates.cpp), the cloud-save
// synchronisation (AccountManagerSync.cpp) and saving to slots (AccountManagerSave.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/GameCellRecords.h"
#include "backend/RemoteConfigRecords.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "frame/GameConfigs.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

class GameSave;
class ControllerConfig;
class DialogConfirmation;

class AccountManager : public CindralSingleton<AccountManager> {
 public:
  // Settings keys.
  static constexpr const char* kCloudSave = "CloudSave";
  static constexpr const char* kEmailFilled = "email_filled";
  static constexpr const char* kHideSubscribeDialog = "HideSubscribeDialog";
  static constexpr const char* kNewsLastDay = "news_last_day";
  static constexpr const char* kNewsNewDay = "news_new_day";
  static constexpr const char* kIsNewVersionAvailable = "IS_NEW_VERSION_AVAILABLE";
  static constexpr const char* kUrlNewVersion = "KEY_URL_NEW_VERSION";
  // The platform code sent with the forced-update check.
  static constexpr int32_t kForceUpdateOs = 3;

  AccountManager();
  ~AccountManager() override;

  // The build's game-info id, handed to the backend client at start.
  [[nodiscard]] static std::string GAME_INFO_ID();

  // --- account state
  // A backend sign-in succeeded in this run and no sign-out followed; a stored token alone does
  // not make it true.
  [[nodiscard]] static bool IsAuthenticated();
  // The entered age ("KEY_USER_AGE"); -1 when none has been entered.
  [[nodiscard]] static int32_t UserAge();
  static void SetUserAge(int32_t age);
  [[nodiscard]] static GameConfigs::TYPE_AGE AgeType();
  [[nodiscard]] static std::string Country() {
    return Utility::MyLocalizationManager::CountryCode();
  }
  [[nodiscard]] static std::string Language() {
    return Utility::MyLocalizationManager::LanguageCode();
  }
  [[nodiscard]] static std::string GetDeviceCountry();
  [[nodiscard]] bool IsInAdBlockedRegion() { return GetAdBlockedStatusByRegion(); }
  // Whether the device's country is one of the under-age ad-blocked regions.
  [[nodiscard]] bool GetAdBlockedStatusByRegion();
  [[nodiscard]] static std::string GameTitle();
  [[nodiscard]] static std::string GetGameTitle() { return GameTitle(); }
  [[nodiscard]] static std::string GameDataID();
  // The cloud-save switch; every change is stored at once.
  [[nodiscard]] bool IsCloudSave() const { return mIsCloudSave; }
  void SetIsCloudSave(bool on);
  [[nodiscard]] static bool HasEmailCollected();
  static void SetHasEmailCollected(bool collected);
  [[nodiscard]] static bool HasRequestedToHideSubscribeDialog();
  static void SetHasRequestedToHideSubscribeDialog(bool hide);
  // Made on first use and kept.
  [[nodiscard]] GameSave& GameSaveManager();
  [[nodiscard]] ControllerConfig& ControllerConfigManager();

  // --- sign-in
  // An empty code does nothing here; the caller shows the failure.
  void LoginGooglePlay(const std::string& authCode);
  void LoginViaGameCenter(const std::string& publicKeyURL, const std::string& playerID,
                          const std::string& bundleID, const std::string& timestamp,
                          const std::string& salt, const std::string& signature,
                          const std::string& picture, const std::string& playerName);
  // Forgets the backend session and the cells of the account that signed out.
  void SignOutKorvane();
  void OnLogOut() {}
  void OnUserLoginConfirmedAction(const std::string& data);
  void _ShowLoading();
  void _HideLoading(const std::string& data);
  void HideLoadingAfterLoginConfirm(const std::string& msg);
  void _OnLoginSuccessful();
  void _OnLoginError(const std::string& prefix, const std::string& error);

  // --- forced update, news badge, age upload
  void CheckingForceUpdateNewVersion(const std::string& gameKey, int32_t version, int32_t os);
  // Starts one news check; checks may overlap.
  void LoadNewsUpdate();
  // The news fetched differs from the news the player last opened.
  [[nodiscard]] static bool IsNewNews();
  // false: the player has seen the news; true does nothing.
  static void SetIsNewNews(bool isNew);
  [[nodiscard]] static std::string NewsLastDay();
  static void SetNewsLastDay(const std::string& text);
  [[nodiscard]] static std::string NewsNewDay();
  static void SetNewsNewDay(const std::string& text);
  void UpdateUserAge(int32_t userAge);

  // The signed-in confirmation while it is up.
  engine::Ref<DialogConfirmation> mDialogLoginSuccess;
  // The player's cloud cells as last fetched; none while signed out.
  std::optional<std::vector<GameCellDownloadDTO>> mListCell;
  // What a running timer is reset to when the app goes to the background.
  float timeCountDown = 15;
  // The cloud-save switch as it was before the sign-in under way.
  bool mIsCloudSaveOriginalState = false;
  // Set when the player confirms the signed-in message; the main menu reads and clears it.
  bool IsReadyToPromptForCloudSaveTransfer = false;
  // The region list last read by GetAdBlockedStatusByRegion.
  std::optional<std::vector<std::string>> blockedRegions;
  bool isCheckingNewVersion = false;
  bool newVersionChecked = false;

  // --- cloud-save synchronisation and saving to slots
  void SyncSave();
  static constexpr const char* kHasLocalSaveForReconnect = "has_local_save_for_reconnect";
  // An offline save waits to be resumed: the flag is 1 and the slot -1 file exists.
  [[nodiscard]] bool HasLocalSaveForReconnect();
  static void SetHasLocalSaveForReconnect(bool value);
  // --- end of cloud-save synchronisation and saving to slots

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  [[nodiscard]] engine::Task _CheckNewNews();
  void StoreCloudSave() const;

  bool mIsCloudSave = true;
  std::unique_ptr<ControllerConfig> mControllerConfig;
  std::unique_ptr<GameSave> mGameSave;
  bool started_ = false;
};

}  // namespace tw
