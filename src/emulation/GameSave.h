// The save slots of the play session: where the state files lie (a folder chosen by the player's
// age type), how slots are numbered, and each slot's metadata in the settings. It writes no state
// bytes itself: a save asks the session driver to have the core write the slot's file.
// Slots 0..2 belong to the game; slot -1 is the resume save. Numbers outside -1..2 are clamped
// for file paths but not for settings keys. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Lifetime.h"
#include "platform/Result.h"

namespace tw {

class CindralManager;

class GameSave {
 public:
  using SaveStateCompleted = std::function<void(bool status)>;

  static constexpr int32_t MAX_SLOT = 3;
  static constexpr const char* key_last_cloud_save_time = "key_last_cloud_save_time_";
  // The file-system zero time (1601-01-01 00:00 UTC) in milliseconds since 1970.
  static constexpr int64_t kNoFileTime = -11644473600000;

  // The account manager's store; none while there is no account manager.
  [[nodiscard]] static GameSave* Instance();

  [[nodiscard]] int32_t CountSave();
  [[nodiscard]] static int32_t totalSlot() { return MAX_SLOT; }
  // The save folder, fixed at the first call of the run and created then.
  [[nodiscard]] std::string RootPath();
  // Chooses and creates the folder again at the next call, from the age type then stored: for a
  // fresh start after the player's data was erased.
  void ForgetRootPath() { mRootPath.clear(); }

  // The state file the next session loads; none or empty starts the game fresh.
  std::optional<std::string> mCurFilePath;
  [[nodiscard]] const std::optional<std::string>& CurFilePath() const { return mCurFilePath; }
  void SetCurFilePath(std::optional<std::string> path) { mCurFilePath = std::move(path); }
  [[nodiscard]] static std::string CurrentSaveLanguage();
  static void SetCurrentSaveLanguage(const std::string& language);

  [[nodiscard]] bool IsExist(int32_t slot);
  [[nodiscard]] std::string GetSlotPath(int32_t slot);
  [[nodiscard]] std::string GetBramSlotPath();
  // MD5 of the slot file in upper-case hexadecimal; empty when the slot does not exist.
  [[nodiscard]] std::string GetSlotChecksum(int32_t slot);

  void SetSlotModifyTime(int32_t slot, int64_t milliseconds);
  // "dd/MM/yyyy HH:mm:ss" as a UTC time; a text of another form stores nothing.
  [[nodiscard]] platform::Status SetSlotModifyTime(int32_t slot, const std::string& text);
  [[nodiscard]] int64_t GetSlotModifyTime(int32_t slot);
  void SetSlotLanguage(int32_t slot, const std::string& language);
  [[nodiscard]] std::string GetSlotLanguage(int32_t slot);
  void SetSlotCheatStatus(int32_t slot, const std::string& status);
  [[nodiscard]] bool GetSlotCheatStatus(int32_t slot);
  void SetSlotPlaytime(int32_t slot, int32_t minutes);
  [[nodiscard]] int32_t GetSlotPlaytime(int32_t slot);
  void SetLastCloudSaveTimeOfSlot(int32_t slot, int64_t milliseconds);
  [[nodiscard]] int64_t GetLastCloudSaveTimeOfslot(int32_t slot);

  // Has the session driver write the slot; the outcome arrives through `callback` (false also
  // when no session is running). Always true.
  bool Save(int32_t slot, const SaveStateCompleted& callback);
  [[nodiscard]] platform::Status Delete(int32_t slot);
  // Replace the target slot's file as one step, or leave it as it was; the metadata stays.
  [[nodiscard]] platform::Status Move(int32_t from, int32_t to);
  [[nodiscard]] platform::Status Copy(int32_t from, int32_t to);

  // The start-up copy of the save folder for an under-age player (only then).
  void CopyFolderSaveToSaveUnderage();
  // Copies "Save" into "Save_Underage" once: through a staging folder that is renamed when it is
  // complete, so a copy cut short is made again at the next start.
  [[nodiscard]] platform::Status CopyFolderSaveToSaveUnderAge();

  std::function<void()> OnSaveUpdateTimeChanged;
  bool CheatEnabled = false;

 private:
  [[nodiscard]] static int32_t Clamp(int32_t slot);
  [[nodiscard]] static std::string DataRoot();
  [[nodiscard]] int64_t StoredTime(const std::string& key, int32_t slot);

  engine::Ref<CindralManager> mCindralManager;
  std::string mRootPath;
};

}  // namespace tw
