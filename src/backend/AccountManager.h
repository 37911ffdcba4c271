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

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ControllerConfigRecords.h"
#include "backend/GameCellRecords.h"
#include "backend/RemoteConfigRecords.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "frame/GameConfigs.h"
#include "platform/HttpClient.h"
#include "platform/Result.h"
#include "platform/SettingsStore.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MyTimer.h"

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
  // The device's settings, where the account keeps its keys; none before the app registered its
  // device.
  [[nodiscard]] static platform::SettingsStore* Settings();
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
  // The news is kept as a digest of its body, which is all the badge compares; a body stored
  // whole by an older version is turned into its digest when read.
  [[nodiscard]] static std::string NewsLastDay();
  static void SetNewsLastDay(const std::string& text);
  [[nodiscard]] static std::string NewsNewDay();
  static void SetNewsNewDay(const std::string& text);
  // "sha256:" and the hex digest of `body`.
  [[nodiscard]] static std::string NewsDigest(std::string_view body);
  // The largest news reply taken; a larger one is a failed check.
  static constexpr uint64_t kNewsMaxBytes = 256 << 10;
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

  // ===== Cloud-save synchronisation (AccountManagerSync.cpp) and saving to slots
  // (AccountManagerSave.cpp). Slot 3g+k of game g mirrors the game's k-th cloud cell; the cloud
  // copy wins, but a slot whose bytes never reached the cloud is moved to "Replaced/" in the save
  // folder before it is deleted or overwritten, under a name no other file has.
 public:
  enum class ESaveSyncingError { NONE = 0, SDK_NOT_AUTHENTICATED = 1, FAILED = 2, TIMEOUT = 3 };
  using SaveCompleted = std::function<void(bool status)>;
  using DownloadCompleted =
      std::function<void(std::optional<std::string> file, const std::string& customData)>;

  static constexpr const char* HAS_LOCAL_SAVE_FOR_RECONNECT = "has_local_save_for_reconnect";
  // Per slot: the checksum of the bytes the cloud is known to hold for it.
  static constexpr const char* KEY_CLOUD_CHECKSUM = "Save_CloudChecksum_";
  static constexpr const char* REPLACED_FOLDER = "Replaced";

  // --- synchronisation
  // Brings the game's slots into line with the cached cell list; does nothing without one.
  void SyncSave();
  // The game's cells in list order; rewrites the categories of matching entries to "0".
  [[nodiscard]] std::vector<GameCellDownloadDTO> filterCell(int32_t gameIndex);
  // True while a slot download runs; setting false forgets them all (they still finish).
  [[nodiscard]] bool IsSaveSyncing() const;
  void SetIsSaveSyncing(bool value);
  void RegisterSaveSyncingCallback(std::function<void()> onSuccess,
                                   std::function<void(ESaveSyncingError)> onFail, float timeout);
  void _DownloadFileSave(int32_t slotIndex, const GameCellDownloadDTO* cellData, int32_t syncIndex);
  // One plain download: the file is replaced, as one step, only by a complete reply; the
  // callback then gets the file's current text (none when there is no file).
  void _DownloadFile(const std::string& path, std::string url, const DownloadCompleted& callback,
                     const std::string& customData);
  void _OnDownloadSaveComplete(const std::optional<std::string>& file,
                               const std::string& customData);
  void _SetSaveSyncingError(ESaveSyncingError error);
  void _SetSaveSyncingSuccess();
  [[nodiscard]] const std::optional<std::vector<GameCellDownloadDTO>>& ListCloudSaveInfo() const {
    return mListCell;
  }
  [[nodiscard]] static std::optional<std::string> _LoadFile(const std::string& path);

  // --- saving and the offline save
  void SaveGame(int32_t slotIndex, SaveCompleted onSaveCompletedCallback);
  void _OnSaveGameComplete(bool result);
  void _UploadFileSave(int32_t localIndex, int32_t cloudIndex, int32_t playtime, int64_t dateUpdate,
                       const std::string& language, bool cheat);
  [[nodiscard]] std::optional<std::string> _GetCellID(int32_t index);
  [[nodiscard]] static int32_t _GetPlatform();
  // Uploads the offline save into slot k of the game (the lowest empty slot below it, if any).
  void UploadLocalSave(int32_t slotIndex, SaveCompleted onUploadGameSaveCompletedCallback);
  [[nodiscard]] bool HasLocalSaveForReconnect();
  static void SetHasLocalSaveForReconnect(bool value);
  void _DeleteFileSave(const std::optional<std::string>& cellID);
  [[nodiscard]] const GameCellDownloadDTO* _GetCell(int32_t index) const;
  void CloseSaveDialogOnError(const std::string& data);

  // mListCell (above): the cells the slots follow.
  std::optional<Utility::MyTimer> mTimerSyncTimeout;
  std::optional<Utility::MyTimer> mTimerUploadSave;
  SaveCompleted mOnSaveCompleted;
  SaveCompleted mOnUploadLocalSaveCompleted;
  std::function<void()> mOnSaveSyncingSuccessed;
  std::function<void(ESaveSyncingError)> mOnSaveSyncingFailed;
  ESaveSyncingError mSaveSyncingError = ESaveSyncingError::NONE;
  std::array<bool, 3> mIsDownloadingSaves{};
  bool mIsNeedUpdateCellList = false;
  int32_t mSaveSlotIndex = -1;
  int32_t retries = 3;

 private:
  // The sync watchdog and the upload delay, run from the per-frame step.
  void UpdateSaveTimers();
  // One plain GET, its response handed to `done`.
  engine::Task Get(std::string url, std::function<void(const platform::HttpResponse&)> done);
  // A slot's running download is void once its generation moved on (a save or an upload into
  // that slot); it then writes nothing.
  void OnSlotDownloaded(int32_t slot, const GameCellDownloadDTO& cell, uint64_t generation,
                        const platform::HttpResponse& response);
  void VoidDownload(int32_t slot);
  // Moves an existing slot file whose bytes the cloud does not hold to "Replaced/"; ok when
  // there was nothing to keep.
  [[nodiscard]] platform::Status KeepIfNotInCloud(int32_t slot);
  void RecordCloudChecksum(int32_t slot, const std::string& checksum);
  [[nodiscard]] std::string CloudChecksum(int32_t slot) const;
  void RefreshSlotsFromCells();
  void RecordUploadedCell(int32_t cloudIndex, const GameCellDTO& cell);
  void StartUpload(int32_t localIndex, int32_t cloudIndex, int32_t playtime, int64_t dateUpdate,
                   const std::string& language, bool cheat);
  void UpdateSyncWatchdog(float dt);
  void UpdateUploadDelay(float dt);
  void FinishSave(bool status);
  void FinishLocalUpload(bool status);

  std::array<uint64_t, 3> downloadGeneration_{};
  std::array<bool, 3> downloadFailed_{};
  bool deleteResumeSlotAfterWrite_ = false;
  // ===== end of synchronisation and saving
 public:
  // --- controller-configuration cloud copy (AccountManagerControllerConfig.cpp)
  // Writes the live mapping to the mapping file and uploads it under the build's record id.
  void SaveControllerConfig();
  // Fetches the backend's mapping into the mapping file and applies it; on "no record" (147)
  // uploads the local one instead. Nothing in the app calls it.
  void LoadControllerConfig();
  // Applies downloaded mapping text; empty or unreadable text changes nothing.
  void _OnDownloadControllerConfigComplete(const std::string& fileData,
                                           const std::string& customData);
  // The record last fetched in this run.
  std::optional<CloudControllerConfigResult> mCloudControllerConfig;
  // --- end of the controller-configuration cloud copy

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  // Going to the background restarts the running timers at timeCountDown.
  void OnApplicationPause(bool paused) override;

 private:
  // Of the controller-configuration cloud copy.
  engine::Task DownloadControllerConfigFile(std::string address, std::string path);
  [[nodiscard]] engine::Task _CheckNewNews();
  void StoreCloudSave() const;

  bool mIsCloudSave = true;
  std::unique_ptr<ControllerConfig> mControllerConfig;
  std::unique_ptr<GameSave> mGameSave;
  bool started_ = false;
};

}  // namespace tw
