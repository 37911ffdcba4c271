// AccountManager: saving into slots and uploading the offline save. A save packs into the lowest
// free slot so that slot k stays aligned with the game's k-th cell; the offline save in slot -1
// is dropped only once a newer save has been written, and its flag is cleared only once it has
// reached the cloud. A save is done once it is on this device; what became of its cloud copy is
// told apart, and a copy that failed goes up with the next sync.
#include <fmt/format.h>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "emulation/GameSave.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "frame/NetworkManager.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MySettings.h"
#include "utility/MyTime.h"
#include "utility/MyUtilities.h"

namespace tw {

namespace {

constexpr const char* kTag = "SAVELOAD";

int32_t FirstSlot() { return GameConfigs::indexGame() * GameSave::totalSlot(); }

// The lowest empty slot of the game below `slot`, else `slot`.
int32_t PackedSlot(GameSave& store, int32_t slot) {
  for (int32_t s = FirstSlot(); s < FirstSlot() + GameSave::totalSlot(); ++s)
    if (s < slot && !store.IsExist(s)) return s;
  return slot;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int32_t AccountManager::SlotForSave(int32_t slotIndex) {
  return PackedSlot(GameSaveManager(), slotIndex);
}

void AccountManager::SaveGame(int32_t slotIndex, SaveCompleted onSaveCompletedCallback) {
  GameSave& store = GameSaveManager();
  int32_t slot = PackedSlot(store, slotIndex);
  lastSaveCloudCopy_ = ECloudCopy::NONE;
  const bool online = NetworkManager::IsConnect();
  // The offline save goes only once the new save is written (in _OnSaveGameComplete).
  deleteResumeSlotAfterWrite_ = online;
  if (!online) slot = -1;
  mSaveSlotIndex = slot;
  mOnSaveCompleted = std::move(onSaveCompletedCallback);
  // A download still on its way into this slot must not land over the new save.
  VoidDownload(slot);
  // The save it overwrites is kept first, as every replaced save is.
  if (auto kept = KeepReplaced(slot, ""); !kept)
    platform::Log(platform::LogLevel::Warning, kTag,
                  "slot " + std::to_string(slot) + " is overwritten unkept: " + kept.error());
  store.Save(slot, engine::Bind(this, &AccountManager::_OnSaveGameComplete));
}

void AccountManager::_OnSaveGameComplete(bool result) {
  mTimerUploadSave.reset();
  if (result) {
    GameSave& store = GameSaveManager();
    const int32_t slot = mSaveSlotIndex;
    store.SetSlotModifyTime(slot, Utility::MyTime::CurrentUnixTime());
    store.SetSlotLanguage(slot, GameSave::CurrentSaveLanguage());
    store.SetSlotCheatStatus(slot, store.CheatEnabled ? "true" : "false");
    if (slot == -1) {
      SetHasLocalSaveForReconnect(true);
    } else {
      if (deleteResumeSlotAfterWrite_)
        if (platform::Status removed = KeepReplaced(-1, "");
            !removed || !(removed = store.Delete(-1)))
          platform::Log(platform::LogLevel::Warning, kTag, removed.error());
      // Without the cell list the upload fetches it first.
      if (IsAuthenticated()) mTimerUploadSave = Utility::MyTimer(0.1f);
    }
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->CountSave();
    if (mTimerUploadSave) return;  // the callback waits for the upload
  }
  FinishSave(result);
}

void AccountManager::UpdateUploadDelay(float dt) {
  if (!mTimerUploadSave) return;
  mTimerUploadSave->Update(dt);
  if (!mTimerUploadSave->IsDone()) return;
  mTimerUploadSave.reset();
  retries = 3;
  GameSave& store = GameSaveManager();
  const int32_t slot = mSaveSlotIndex;
  _UploadFileSave(slot, slot - FirstSlot(), 0, store.GetSlotModifyTime(slot),
                  store.GetSlotLanguage(slot), store.GetSlotCheatStatus(slot));
}

void AccountManager::_UploadFileSave(int32_t localIndex, int32_t cloudIndex, int32_t playtime,
                                     int64_t dateUpdate, const std::string& language, bool cheat) {
  auto done = engine::BindFn<void(bool)>(this, [this, localIndex](bool uploaded) {
    if (localIndex == -1) FinishLocalUpload(uploaded);
    lastSaveCloudCopy_ = uploaded ? ECloudCopy::SAVED : ECloudCopy::FAILED;
    // The save itself is on this device either way; the next sync uploads it again.
    FinishSave(true);
  });
  // An upload into a slot voids a download still on its way into it.
  VoidDownload(FirstSlot() + cloudIndex);
  StartUpload(localIndex, cloudIndex, playtime, dateUpdate, language, cheat, false, false, done);
}

void AccountManager::StartUpload(int32_t localIndex, int32_t cloudIndex, int32_t playtime,
                                 int64_t dateUpdate, const std::string& language, bool cheat,
                                 bool refreshed, bool createOnly, const UploadDone& done) {
  CindralSDK* sdk = CindralSDK::instance();
  GameSave& store = GameSaveManager();
  const int32_t target = FirstSlot() + cloudIndex;
  if (!sdk) return done(false);
  if (!refreshed && !_GetCellID(cloudIndex)) {
    // A list that is missing or older than another device's could make a cell that exists.
    auto again = [this, localIndex, cloudIndex, playtime, dateUpdate, language, cheat, createOnly,
                  done](bool listed) {
      if (!listed) return done(false);
      StartUpload(localIndex, cloudIndex, playtime, dateUpdate, language, cheat, true, createOnly,
                  done);
    };
    return RefreshCellList(again);
  }
  const std::optional<std::string> cellId = _GetCellID(cloudIndex);
  if (cellId && createOnly) return done(false);
  if (!cellId && filterCell(GameConfigs::indexGame()).size() != static_cast<size_t>(cloudIndex)) {
    // A new cell would not be the slot's (an earlier slot has none yet): the sync makes them in
    // order.
    platform::Log(platform::LogLevel::Warning, kTag,
                  "slot " + std::to_string(target) + " waits for the cells before it");
    return done(false);
  }
  // The bytes sent are taken once: the checksum the cell gets and the record names are theirs,
  // even if the slot is saved again while the upload runs.
  const std::string staged = store.RootPath() + "upload-" + std::to_string(localIndex) + ".tmp";
  std::optional<std::string> bytes = _LoadFile(store.GetSlotPath(localIndex));
  std::optional<std::string> checksum;
  if (bytes && !bytes->empty()) checksum = Utility::MyUtilities::HashMD5HexOf(*bytes);
  if (!checksum || checksum->empty()) {
    platform::Log(platform::LogLevel::Warning, kTag,
                  "slot " + std::to_string(localIndex) + " cannot be read");
    return done(false);
  }
  if (auto written = platform::WriteFileAtomic(staged, *bytes); !written) {
    platform::Log(platform::LogLevel::Warning, kTag, written.error());
    return done(false);
  }
  auto onFailed = engine::BindFn<void(int32_t, std::string)>(
      this, [staged, done](int32_t code, const std::string& message) {
        platform::Log(platform::LogLevel::Warning, kTag,
                      fmt::format("the upload failed: {} {}", code, message));
        (void)platform::RemoveFile(staged);
        done(false);
      });
  const std::string sent = *checksum;
  auto onSucceed = engine::BindFn<void(GameCellDTO)>(
      this, [this, localIndex, cloudIndex, playtime, dateUpdate, language, cheat, target, sent,
             staged, createOnly, done](const GameCellDTO& reply) {
        (void)platform::RemoveFile(staged);
        if (reply.gameCellId.empty() || reply.status == CindralSDK::NOT_UPLOADED) {
          const bool giveUp = retries <= 0;
          --retries;
          if (giveUp) return done(false);
          return StartUpload(localIndex, cloudIndex, playtime, dateUpdate, language, cheat, true,
                             createOnly, done);
        }
        GameSave& slots = GameSaveManager();
        if (localIndex == -1) {
          // The cloud has it now; the slot takes a copy (what it held is kept first), and slot
          // -1 stays.
          auto kept = KeepReplaced(target, sent);
          auto copied = kept ? slots.Copy(-1, target) : kept;
          if (!copied) {
            platform::Log(platform::LogLevel::Warning, kTag, copied.error());
            RecordUploadedCell(cloudIndex, reply, sent);
            return done(false);
          }
        }
        RecordUploadedCell(cloudIndex, reply, sent);
        if (auto stamped = slots.SetSlotModifyTime(target, reply.dateUpdate); !stamped)
          platform::Log(platform::LogLevel::Warning, kTag,
                        "slot " + std::to_string(target) + " keeps its time: " + stamped.error());
        slots.SetSlotLanguage(target, reply.lang);
        if (!reply.cheat.empty()) slots.SetSlotCheatStatus(target, Lower(reply.cheat));
        done(true);
      });
  sdk->UploadSave_New(staged, cellId, sent, playtime, dateUpdate, language, cheat, _GetPlatform(),
                      onSucceed, onFailed);
}

void AccountManager::RecordUploadedCell(int32_t cloudIndex, const GameCellDTO& cell,
                                        const std::string& sent) {
  if (!mListCell) mListCell.emplace();
  // By id: the list holds other games' cells too, so a position could name another one.
  auto entry = std::find_if(mListCell->begin(), mListCell->end(),
                            [&](const auto& known) { return known.gameCellId == cell.gameCellId; });
  if (entry == mListCell->end()) {
    mListCell->emplace_back();
    entry = std::prev(mListCell->end());
  }
  entry->gameCellId = cell.gameCellId;
  entry->checksum = cell.checksum.empty() ? sent : cell.checksum;
  entry->dateUpdate = cell.dateUpdate;
  entry->lang = cell.lang;
  entry->cheat = cell.cheat;
  entry->category = cell.category.empty() ? "0" : cell.category;
  // The cell holds the bytes that were sent, whatever the slot holds by now.
  RecordCloudChecksum(FirstSlot() + cloudIndex, entry->checksum);
}

std::optional<std::string> AccountManager::_GetCellID(int32_t index) {
  const std::vector<GameCellDownloadDTO> cells = filterCell(GameConfigs::indexGame());
  const size_t k = static_cast<size_t>(((index % 3) + 3) % 3);
  if (cells.size() > k) return cells[k].gameCellId;
  return std::nullopt;
}

int32_t AccountManager::_GetPlatform() {
  // The desktop is neither of the phones nor a television.
  return static_cast<int32_t>(CindralSDK::PlatformOS::PC);
}

void AccountManager::UploadLocalSave(int32_t slotIndex,
                                     SaveCompleted onUploadGameSaveCompletedCallback) {
  mOnUploadLocalSaveCompleted = std::move(onUploadGameSaveCompletedCallback);
  // Without the cell list the upload fetches it first, to tell which cell is the slot's.
  GameSave& store = GameSaveManager();
  const int32_t target = PackedSlot(store, FirstSlot() + slotIndex);
  // The cell carries the offline save's own language and cheat flag.
  _UploadFileSave(-1, target - FirstSlot(), 0, store.GetSlotModifyTime(-1),
                  store.GetSlotLanguage(-1), store.GetSlotCheatStatus(-1));
}

bool AccountManager::HasLocalSaveForReconnect() {
  const bool flagged = Utility::MySettings::GetInt(HAS_LOCAL_SAVE_FOR_RECONNECT, 0) == 1;
  return flagged && GameSaveManager().IsExist(-1);
}

void AccountManager::SetHasLocalSaveForReconnect(bool value) {
  Utility::MySettings::SetInt(HAS_LOCAL_SAVE_FOR_RECONNECT, value ? 1 : 0);
}

void AccountManager::_DeleteFileSave(const std::optional<std::string>& cellID) {
  CindralSDK* sdk = CindralSDK::instance();
  if (!cellID || !sdk) return;
  sdk->DeleteSave_New(
      *cellID,
      [](const GameCellDTO& cell) {
        platform::Log(platform::LogLevel::Info, kTag, "cell " + cell.gameCellId + " deleted");
      },
      [](int32_t code, std::string message) {
        platform::Log(platform::LogLevel::Warning, kTag,
                      fmt::format("the cell was not deleted: {} {}", code, message));
      });
}

const GameCellDownloadDTO* AccountManager::_GetCell(int32_t index) const {
  if (!mListCell || index < 0 || static_cast<size_t>(index) >= mListCell->size()) return nullptr;
  return &(*mListCell)[static_cast<size_t>(index)];
}

void AccountManager::CloseSaveDialogOnError(const std::string&) {}

void AccountManager::FinishSave(bool status) {
  if (auto callback = std::exchange(mOnSaveCompleted, nullptr)) callback(status);
}

void AccountManager::FinishLocalUpload(bool status) {
  if (auto callback = std::exchange(mOnUploadLocalSaveCompleted, nullptr)) callback(status);
}

}  // namespace tw
