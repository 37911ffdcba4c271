// CloudSaveManager: keeps the three slots of the second slot store (SaveManager) in step with the
// player's first-generation cloud cells. Files travel gzip-packed. A sync marks every slot done,
// then pending for each transfer it starts, and waits up to five seconds for them all; a slot is
// done only once its download is written and unpacked, or its upload accepted. A failed transfer
// changes nothing and leaves its slot pending, so the sync fails. Nothing in the app calls it.
// Main thread only, but for the unpacking, which runs on one worker per file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "backend/CindralSDK.h"
#include "backend/CloudCellRecords.h"
#include "frame/CindralSingleton.h"
#include "platform/Result.h"

namespace tw {

class SaveManager;

class CloudSaveManager : public CindralSingleton<CloudSaveManager> {
 public:
  enum class CloudSaveError : int32_t {
    SDK_NOT_AUTHENTICATED = 0,
    CANT_GET_CELL_LIST = 1,
    NO_FREE_SAVE_SLOT = 2,
    BUSY_SAVING_TO_CLOUD = 3,
    DOWNLOAD_TIMEOUT = 4
  };
  static constexpr int MAX_SLOT = 3;
  static constexpr const char* cloud_save_upload_date = "cloud_save_upload_date";
  static constexpr int MAX_WAIT_SECOND = 5;

  using OnError = std::function<void(CloudSaveError)>;

  // -1 when signed out (after reporting it), -2 once the cell list is asked for.
  int SyncSaves(std::function<void()> onSuccess, OnError onFail);
  // Saves the running game into the slot of the second store and uploads it; `onSuccess` gets
  // true after the upload and false when the save or the upload failed.
  void SaveToCloud(int slot, const std::function<void(bool)>& onSuccess,
                   const OnError& onErrorDisplayMessage);
  [[nodiscard]] bool CheckAllDownloaded() const;
  void ResetCarriedVariables();
  [[nodiscard]] static std::future<platform::Status> CompressThreadSpawn(std::string path);
  [[nodiscard]] static std::future<platform::Status> DecompressThreadSpawn(std::string path);
  void LoadUploadDateFromPlayerPref();
  void SaveUploadDateToPlayerPref();

  [[nodiscard]] const std::array<std::string, MAX_SLOT>& SlotToUpdateDate() const {
    return slotToUpdateDate;
  }
  [[nodiscard]] const std::array<std::optional<CloudCellUploadResult>, MAX_SLOT>&
  SlotToCellUploadResult() const {
    return slotToCellUploadResult;
  }
  [[nodiscard]] CindralSDK::PlatformOS Platform() const { return platform; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnCellList(std::vector<CloudCellDataResult> cells);
  void Upload(int slot, const std::string& entry, const std::optional<std::string>& cellId);
  void Download(int slot, const CloudCellDataResult& cell, const std::string& entry);
  engine::Task DownloadTask(int slot, std::string url, std::string entry, std::string date);
  engine::Task Wait();
  void OnLocalSave(bool status);
  void UploadAfterSave();
  [[nodiscard]] static SaveManager* Store();

  std::array<bool, MAX_SLOT> isDownloaded{};
  CindralSDK::PlatformOS platform = CindralSDK::PlatformOS::PC;
  std::array<std::string, MAX_SLOT> slotToUpdateDate;
  std::array<std::optional<CloudCellUploadResult>, MAX_SLOT> slotToCellUploadResult;
  int currentSlot = -1;
  std::function<void(bool)> currentOnSuccess;
  std::optional<bool> saveStatus;

  // The sync under way.
  std::function<void()> syncOnSuccess_;
  OnError syncOnFail_;
  // The unpacking of each slot's download; the slot is done once it ends well.
  struct Unpack {
    std::future<platform::Status> result;
    std::string date;
  };
  std::array<std::optional<Unpack>, MAX_SLOT> unpacking_;
};

}  // namespace tw
