// The player's account as the rest of the app sees it: the device's country, the entered age and
// its age type, and the one save-slot store and the one gamepad profile store, which live as long
// as this manager; the cloud-save synchronisation and the saving into slots. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/GameCellRecords.h"
#include "engine/core/Task.h"
#include "frame/CindralSingleton.h"
#include "frame/GameConfigs.h"
#include "platform/Result.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MyTimer.h"

namespace tw {

class GameSave;
class ControllerConfig;

class AccountManager : public CindralSingleton<AccountManager> {
 public:
  AccountManager();
  ~AccountManager() override;

  [[nodiscard]] static std::string Country() {
    return Utility::MyLocalizationManager::CountryCode();
  }

  // Made on first use and kept.
  [[nodiscard]] GameSave& GameSaveManager();
  [[nodiscard]] ControllerConfig& ControllerConfigManager();

  // The entered age ("KEY_USER_AGE"); -1 when none has been entered.
  [[nodiscard]] static int32_t UserAge();
  static void SetUserAge(int32_t age);
  [[nodiscard]] static GameConfigs::TYPE_AGE AgeType();

  // Signed in to the backend in this run (the backend client's word).
  [[nodiscard]] static bool IsAuthenticated();
  // The player's cloud-save switch.
  [[nodiscard]] bool IsCloudSave() const { return mIsCloudSave; }
  void SetIsCloudSave(bool value) { mIsCloudSave = value; }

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
  void _DownloadFile(std::string path, std::string url, DownloadCompleted callback,
                     std::string customData);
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
                       std::string language, bool cheat);
  [[nodiscard]] std::optional<std::string> _GetCellID(int32_t index);
  [[nodiscard]] static int32_t _GetPlatform();
  // Uploads the offline save into slot k of the game (the lowest empty slot below it, if any).
  void UploadLocalSave(int32_t slotIndex, SaveCompleted onUploadGameSaveCompletedCallback);
  [[nodiscard]] bool HasLocalSaveForReconnect();
  static void SetHasLocalSaveForReconnect(bool value);
  void _DeleteFileSave(const std::optional<std::string>& cellID);
  [[nodiscard]] const GameCellDownloadDTO* _GetCell(int32_t index) const;
  void CloseSaveDialogOnError(const std::string& data);

  std::optional<std::vector<GameCellDownloadDTO>> mListCell;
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

 protected:
  void Update() override;

 private:
  // A slot's running download is void once its generation moved on (a save or an upload into
  // that slot); it then writes nothing.
  [[nodiscard]] engine::Task DownloadSlot(int32_t slot, GameCellDownloadDTO cell,
                                          uint64_t generation);
  engine::Task DownloadTask(std::string path, std::string url, DownloadCompleted callback,
                            std::string customData);
  void VoidDownload(int32_t slot);
  // Moves an existing slot file whose bytes the cloud does not hold to "Replaced/"; ok when
  // there was nothing to keep.
  [[nodiscard]] platform::Status KeepIfNotInCloud(int32_t slot);
  void RecordCloudChecksum(int32_t slot, const std::string& checksum);
  [[nodiscard]] std::string CloudChecksum(int32_t slot) const;
  void RefreshSlotsFromCells();
  void RecordUploadedCell(int32_t cloudIndex, const GameCellDTO& cell);
  void StartUpload(int32_t localIndex, int32_t cloudIndex, int32_t playtime, int64_t dateUpdate,
                   std::string language, bool cheat);
  void UpdateSyncWatchdog(float dt);
  void UpdateUploadDelay(float dt);
  void FinishSave(bool status);
  void FinishLocalUpload(bool status);

  std::array<uint64_t, 3> downloadGeneration_{};
  std::array<bool, 3> downloadFailed_{};
  bool deleteResumeSlotAfterWrite_ = false;
  // ===== end of synchronisation and saving

 private:
  std::unique_ptr<GameSave> gameSave_;
  std::unique_ptr<ControllerConfig> controllerConfig_;
  bool mIsCloudSave = true;
};

}  // namespace tw
