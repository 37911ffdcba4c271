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
  // Forgets the backend session, and the cells and cloud records of the account that signed out.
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
  // (AccountManagerSave.cpp). Slot 3g+k of game g mirrors the game's k-th cloud cell. The sync
  // decides per slot from the slot's bytes, the cell's bytes and what this device last knew the
  // cell to hold: a slot changed over an unchanged cell is uploaded, otherwise the cloud copy
  // wins. Bytes leave the device only into the cloud or into "Replaced/" in the save folder.
 public:
  enum class ESaveSyncingError { NONE = 0, SDK_NOT_AUTHENTICATED = 1, FAILED = 2, TIMEOUT = 3 };
  // What became of the cloud copy of the last save written on this device.
  enum class ECloudCopy { NONE = 0, SAVED = 1, FAILED = 2 };
  using SaveCompleted = std::function<void(bool status)>;
  using DownloadCompleted =
      std::function<void(std::optional<std::string> file, const std::string& customData)>;

  static constexpr const char* HAS_LOCAL_SAVE_FOR_RECONNECT = "has_local_save_for_reconnect";
  // Per slot: the checksum of the bytes this device last knew the slot's cell to hold, for the
  // account named by KEY_CLOUD_ACCOUNT.
  static constexpr const char* KEY_CLOUD_CHECKSUM = "Save_CloudChecksum_";
  static constexpr const char* KEY_CLOUD_ACCOUNT = "Save_CloudAccount";
  static constexpr const char* REPLACED_FOLDER = "Replaced";

  // --- synchronisation
  // Brings the game's slots into line with the cell list; signed in without one, the list is
  // fetched first.
  void SyncSave();
  // The game's cells in list order; rewrites the categories of matching entries to "0".
  [[nodiscard]] std::vector<GameCellDownloadDTO> filterCell(int32_t gameIndex);
  // True while a slot download or upload of the sync runs; setting false forgets them all (they
  // still finish).
  [[nodiscard]] bool IsSaveSyncing() const;
  void SetIsSaveSyncing(bool value);
  void RegisterSaveSyncingCallback(std::function<void()> onSuccess,
                                   std::function<void(ESaveSyncingError)> onFail, float timeout);
  void _DownloadFileSave(int32_t slotIndex, const GameCellDownloadDTO* cellData, int32_t syncIndex);
  // One plain download: the file is replaced, as one step, only by a complete reply that
  // `accept` (when given) takes; the callback then gets the file's current text (none when
  // there is no file).
  using DownloadAccepted = std::function<bool(const std::string& body)>;
  void _DownloadFile(const std::string& path, std::string url, const DownloadCompleted& callback,
                     const std::string& customData, const DownloadAccepted& accept = {});
  void _OnDownloadSaveComplete(const std::optional<std::string>& file,
                               const std::string& customData);
  void _SetSaveSyncingError(ESaveSyncingError error);
  void _SetSaveSyncingSuccess();
  [[nodiscard]] const std::optional<std::vector<GameCellDownloadDTO>>& ListCloudSaveInfo() const {
    return mListCell;
  }
  [[nodiscard]] static std::optional<std::string> _LoadFile(const std::string& path);
  // Forgets what this device knew of the cloud's cells: they belonged to the account that
  // signed out, or to another one.
  void ForgetCloudRecords();
  // Called with the backend's player id after each sign-in: another account's records go.
  void AdoptCloudAccount(const std::string& playerId);

  // --- saving and the offline save
  void SaveGame(int32_t slotIndex, SaveCompleted onSaveCompletedCallback);
  // The slot a save pressed into `slotIndex` writes: the lowest empty slot of the game below it,
  // else that slot.
  [[nodiscard]] int32_t SlotForSave(int32_t slotIndex);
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
  [[nodiscard]] ECloudCopy LastSaveCloudCopy() const { return lastSaveCloudCopy_; }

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
  using UploadDone = std::function<void(bool uploaded)>;
  // The sync watchdog and the upload delay, run from the per-frame step.
  void UpdateSaveTimers();
  // The one plain GET of the manager, its response handed to `done`.
  engine::Task Get(std::string url, std::function<void(const platform::HttpResponse&)> done);
  // A slot's running download is void once its generation moved on (a save or an upload into
  // that slot); it then writes nothing.
  void OnSlotDownloaded(int32_t slot, const GameCellDownloadDTO& cell, uint64_t generation,
                        const platform::HttpResponse& response);
  void VoidDownload(int32_t slot);
  // Keeps an existing slot file in "Replaced/" unless its bytes are `incoming` (a checksum);
  // ok when there was nothing to keep.
  [[nodiscard]] platform::Status KeepReplaced(int32_t slot, const std::string& incoming);
  [[nodiscard]] platform::Status KeepBytes(const std::string& path, const std::string& name);
  // Cells past the game's third name no slot: their saves are kept in "Replaced/" once.
  void KeepCellsPastTheThird(const std::vector<GameCellDownloadDTO>& cells);
  void RecordCloudChecksum(int32_t slot, const std::string& checksum);
  [[nodiscard]] std::string CloudChecksum(int32_t slot) const;
  void RefreshSlotsFromCells();
  void RecordUploadedCell(int32_t cloudIndex, const GameCellDTO& cell, const std::string& sent);
  // Fetches the cell list into mListCell, then `done` (false when it failed).
  void RefreshCellList(const std::function<void(bool listed)>& done);
  // Uploads slot localIndex to the game's cell cloudIndex. Without the list, or without that
  // cell, the list is fetched first: a new cell is made only when it becomes cloudIndex, so a
  // game never gets more than its three. With `createOnly` a cell found after the refresh is
  // not overwritten: `done` gets false and the cell wins.
  void StartUpload(int32_t localIndex, int32_t cloudIndex, int32_t playtime, int64_t dateUpdate,
                   const std::string& language, bool cheat, bool refreshed, bool createOnly,
                   const UploadDone& done);
  void RunNextSyncUpload();
  void EndSyncStep(int32_t slot, bool failed);
  void UpdateSyncWatchdog(float dt);
  void UpdateUploadDelay(float dt);
  void FinishSave(bool status);
  void FinishLocalUpload(bool status);

  std::array<uint64_t, 3> downloadGeneration_{};
  std::array<bool, 3> downloadFailed_{};
  // Slots whose bytes the running sync uploads, one after the other.
  std::vector<int32_t> syncUploads_;
  bool deleteResumeSlotAfterWrite_ = false;
  ECloudCopy lastSaveCloudCopy_ = ECloudCopy::NONE;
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
  // Of the controller-configuration cloud copy: the mapping file from `address`.
  void DownloadControllerConfigFile(const std::string& address);
  [[nodiscard]] engine::Task _CheckNewNews();
  void StoreCloudSave() const;

  bool mIsCloudSave = true;
  std::unique_ptr<ControllerConfig> mControllerConfig;
  std::unique_ptr<GameSave> mGameSave;
  bool started_ = false;
};

}  // namespace tw
