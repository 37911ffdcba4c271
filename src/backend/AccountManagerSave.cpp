// AccountManager: saving into slots and uploading the offline save. A save packs into the lowest
// free slot so that slot k stays aligned with the game's k-th cell; the offline save in slot -1
// is dropped only once a newer save has been written, and its flag is cleared only once it has
// reached the cloud.
#include <fmt/format.h>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "emulation/GameSave.h"
#include "engagement/AnalyticsManager.h"
#include "engine/core/Bind.h"
#include "frame/NetworkManager.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyTime.h"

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

void AccountManager::SaveGame(int32_t slotIndex, SaveCompleted onSaveCompletedCallback) {
  GameSave& store = GameSaveManager();
  int32_t slot = PackedSlot(store, slotIndex);
  const bool online = NetworkManager::IsConnect();
  // The offline save goes only once the new save is written (in _OnSaveGameComplete).
  deleteResumeSlotAfterWrite_ = online;
  if (!online) slot = -1;
  mSaveSlotIndex = slot;
  mOnSaveCompleted = std::move(onSaveCompletedCallback);
  // A download still on its way into this slot must not land over the new save.
  VoidDownload(slot);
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
        if (auto removed = store.Delete(-1); !removed)
          platform::Log(platform::LogLevel::Warning, kTag, removed.error());
      if (IsAuthenticated() && mListCell) mTimerUploadSave = Utility::MyTimer(0.1f);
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
  StartUpload(localIndex, cloudIndex, playtime, dateUpdate, language, cheat);
}

void AccountManager::StartUpload(int32_t localIndex, int32_t cloudIndex, int32_t playtime,
                                 int64_t dateUpdate, const std::string& language, bool cheat) {
  CindralSDK* sdk = CindralSDK::instance();
  GameSave& store = GameSaveManager();
  const int32_t target = FirstSlot() + cloudIndex;
  auto onFailed = engine::BindFn<void(int32_t, std::string)>(
      this, [this, localIndex](int32_t code, std::string message) {
        platform::Log(platform::LogLevel::Warning, kTag,
                      fmt::format("the upload failed: {} {}", code, message));
        if (localIndex == -1) FinishLocalUpload(false);
        FinishSave(false);
      });
  if (!sdk) return onFailed(CindralSDK::ERR_EXCEPTION, "no backend client");
  // An upload into a slot voids a download still on its way into it.
  VoidDownload(target);
  auto onSucceed =
      engine::BindFn<void(GameCellDTO)>(this, [this, localIndex, cloudIndex, playtime, dateUpdate,
                                               language, cheat, target](const GameCellDTO& reply) {
        if (reply.gameCellId.empty() || reply.status == CindralSDK::NOT_UPLOADED) {
          const bool giveUp = retries <= 0;
          --retries;
          if (giveUp) return FinishSave(false);
          return _UploadFileSave(localIndex, cloudIndex, playtime, dateUpdate, language, cheat);
        }
        GameSave& slots = GameSaveManager();
        if (localIndex == -1) {
          // The cloud has it now; the slot takes a copy, slot -1 stays.
          if (auto copied = slots.Copy(-1, target); !copied) {
            platform::Log(platform::LogLevel::Warning, kTag, copied.error());
            RecordUploadedCell(cloudIndex, reply);
            FinishLocalUpload(false);
            return FinishSave(false);
          }
        }
        RecordUploadedCell(cloudIndex, reply);
        if (auto stamped = slots.SetSlotModifyTime(target, reply.dateUpdate); !stamped)
          platform::Log(platform::LogLevel::Warning, kTag,
                        "slot " + std::to_string(target) + " keeps its time: " + stamped.error());
        slots.SetSlotLanguage(target, reply.lang);
        if (!reply.cheat.empty()) slots.SetSlotCheatStatus(target, Lower(reply.cheat));
        if (localIndex == -1) FinishLocalUpload(true);
        FinishSave(true);
      });
  // A cell must carry the digest of its bytes: without one every later sync would take it for
  // another save.
  std::string checksum = store.GetSlotChecksum(localIndex);
  if (checksum.empty())
    return onFailed(CindralSDK::ERR_FILE_NOT_FOUND,
                    "slot " + std::to_string(localIndex) + " cannot be read");
  sdk->UploadSave_New(store.GetSlotPath(localIndex), _GetCellID(cloudIndex), checksum, playtime,
                      dateUpdate, language, cheat, _GetPlatform(), onSucceed, onFailed);
}

void AccountManager::RecordUploadedCell(int32_t cloudIndex, const GameCellDTO& cell) {
  if (!mListCell) mListCell.emplace();
  // By id: the list holds other games' cells too, so a position could name another one.
  auto entry = std::find_if(mListCell->begin(), mListCell->end(),
                            [&](const auto& known) { return known.gameCellId == cell.gameCellId; });
  if (entry == mListCell->end()) {
    mListCell->emplace_back();
    entry = std::prev(mListCell->end());
  }
  entry->gameCellId = cell.gameCellId;
  entry->checksum = cell.checksum;
  entry->dateUpdate = cell.dateUpdate;
  entry->lang = cell.lang;
  entry->cheat = cell.cheat;
  entry->category = cell.category.empty() ? "0" : cell.category;
  // What the slot holds now is what the cloud holds.
  GameSave& store = GameSaveManager();
  const int32_t slot = FirstSlot() + cloudIndex;
  const std::string local = store.GetSlotChecksum(slot);
  if (!local.empty()) RecordCloudChecksum(slot, local);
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
  // Without the cell list the upload could not tell which cell is the slot's: it comes first.
  if (!mListCell) {
    CindralSDK* sdk = CindralSDK::instance();
    if (!sdk) return FinishLocalUpload(false);
    auto onList = engine::BindFn<void(std::vector<GameCellDownloadDTO>)>(
        this, [this, slotIndex](std::vector<GameCellDownloadDTO> cells) {
          mListCell = std::move(cells);
          UploadLocalSave(slotIndex, std::exchange(mOnUploadLocalSaveCompleted, nullptr));
        });
    auto onFail =
        engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t code, std::string message) {
          platform::Log(platform::LogLevel::Warning, kTag,
                        fmt::format("no cell list for the upload: {} {}", code, message));
          FinishLocalUpload(false);
        });
    sdk->GetGameCellList_New(onList, onFail);
    return;
  }
  GameSave& store = GameSaveManager();
  const int32_t target = PackedSlot(store, FirstSlot() + slotIndex);
  // The cell carries the offline save's own language and cheat flag.
  _UploadFileSave(-1, target - FirstSlot(), 0, store.GetSlotModifyTime(-1),
                  store.GetSlotLanguage(-1), store.GetSlotCheatStatus(-1));
}

bool AccountManager::HasLocalSaveForReconnect() {
  auto* device = Utility::MyDevice::Get();
  const bool flagged =
      device && device->settings && device->settings->GetInt(HAS_LOCAL_SAVE_FOR_RECONNECT, 0) == 1;
  return flagged && GameSaveManager().IsExist(-1);
}

void AccountManager::SetHasLocalSaveForReconnect(bool value) {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->settings) return;
  if (auto stored = device->settings->SetInt(HAS_LOCAL_SAVE_FOR_RECONNECT, value ? 1 : 0); !stored)
    platform::Log(platform::LogLevel::Warning, kTag, stored.error());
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
