// AccountManager: the cloud-save synchronisation. The game's slots follow its cells; a download
// replaces a slot only when it is complete and matches its cell, and a slot whose bytes never
// reached the cloud is kept in "Replaced/" before anything deletes or overwrites it.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "backend/AccountManager.h"
#include "backend/CindralSDK.h"
#include "emulation/GameSave.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "frame/TimeUtils.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MySettings.h"
#include "utility/MyUtilities.h"

namespace tw {

namespace {

constexpr const char* kTag = "SAVELOAD";

// Compares hex digests without regard to case, so "ab12" equals "AB12". Two empty strings also
// compare equal, which is why callers test for an empty checksum where it matters.
bool SameChecksum(std::string a, std::string b) {
  auto upper = [](std::string& s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  upper(a);
  upper(b);
  return a == b;
}

void Warn(const std::string& text) { platform::Log(platform::LogLevel::Warning, kTag, text); }

// The first slot of the running game and the number of slots a game has.
int32_t FirstSlot() { return GameConfigs::indexGame() * GameSave::totalSlot(); }

}  // namespace

void AccountManager::UpdateSaveTimers() {
  // Without a runtime the step is 0: the timers do not advance, but the watchdog can still notice
  // that no slot is syncing.
  const float dt = engine::Runtime::Exists()
                       ? static_cast<float>(engine::Runtime::Get().time().deltaTime)
                       : 0.0f;
  UpdateSyncWatchdog(dt);
  UpdateUploadDelay(dt);
}

// Returns copies in list order; a cell's position in the result is the k that the sync pairs with
// the game's k-th slot. The category is rewritten through a reference, so the change to "0" stays
// in mListCell.
std::vector<GameCellDownloadDTO> AccountManager::filterCell(int32_t gameIndex) {
  std::vector<GameCellDownloadDTO> cells;
  if (!mListCell) return cells;
  const std::string game = std::to_string(gameIndex);
  for (auto& cell : *mListCell) {
    std::string& category = cell.category;
    // An empty GameCode is excluded because an empty prefix would match every category. The size
    // test keeps the subtraction in compare from wrapping below zero.
    const bool prefixed = !GameConfigs::GameCode.empty() &&
                          category.rfind(GameConfigs::GameCode, 0) == 0 &&
                          category.size() >= game.size() &&
                          category.compare(category.size() - game.size(), game.size(), game) == 0;
    if (category.empty() || prefixed) {
      category = "0";
      cells.push_back(cell);
    } else if (category == game) {
      cells.push_back(cell);
    }
  }
  return cells;
}

bool AccountManager::IsSaveSyncing() const {
  return std::any_of(mIsDownloadingSaves.begin(), mIsDownloadingSaves.end(),
                     [](bool on) { return on; });
}

// Only false has an effect, clearing every slot at once. Slots are marked one by one where their
// transfer is decided.
void AccountManager::SetIsSaveSyncing(bool value) {
  if (!value) mIsDownloadingSaves.fill(false);
}

// Replaces an earlier pair without calling it. UpdateSyncWatchdog reports success on the first
// tick that finds no slot syncing, so the sync has to mark its slots before that tick.
void AccountManager::RegisterSaveSyncingCallback(std::function<void()> onSuccess,
                                                 std::function<void(ESaveSyncingError)> onFail,
                                                 float timeout) {
  mOnSaveSyncingSuccessed = std::move(onSuccess);
  mOnSaveSyncingFailed = std::move(onFail);
  mTimerSyncTimeout = Utility::MyTimer(timeout);
}

void AccountManager::SyncSave() {
  if (!mListCell) {
    // Signed in without the list (it failed at the sign-in): it is fetched now, and the slots
    // count as syncing until it came and was acted on.
    if (!IsAuthenticated() || !CindralSDK::instance()) return;
    // Marking every slot keeps the watchdog from reporting success while the list is still on its
    // way.
    mIsDownloadingSaves.fill(true);
    RefreshCellList([this](bool listed) {
      mIsDownloadingSaves.fill(false);
      if (!listed) return _SetSaveSyncingError(ESaveSyncingError::FAILED);
      // mListCell is set by now, so this second call goes past the fetch and does the real work.
      SyncSave();
    });
    return;
  }
  mIsDownloadingSaves.fill(false);
  // Failures of an earlier round must not count in this one: _OnDownloadSaveComplete would report
  // them again, and RefreshSlotsFromCells would skip those slots.
  downloadFailed_.fill(false);
  syncUploads_.clear();
  mSaveSyncingError = ESaveSyncingError::NONE;
  GameSave& store = GameSaveManager();
  for (int32_t g = 0; g < GameConfigs::numberRomInBundle; ++g) {
    const std::vector<GameCellDownloadDTO> cells = filterCell(g);
    const int32_t n = static_cast<int32_t>(cells.size());
    const int32_t first = g * GameSave::totalSlot();
    // Cells a slot upload below will make, in slot order.
    int32_t made = n;
    for (int32_t k = 0; k < GameSave::totalSlot(); ++k) {
      const int32_t slot = first + k;
      const std::string local = store.GetSlotChecksum(slot);
      const std::string known = CloudChecksum(slot);
      if (k < n) {
        // Three checksums decide: local is the slot's, cloud the cell's, known the one last
        // recorded for the slot. Known A, cloud A, local B means only the slot changed, so it is
        // uploaded. Known A, cloud C, local B is a change on both sides, so the cell is
        // downloaded. Without a cell checksum nothing can be compared, and the cell is downloaded
        // too.
        const std::string& cloud = cells[k].checksum;
        if (!cloud.empty() && SameChecksum(local, cloud)) {
          // Restores the record even if it had been forgotten, so that a later save into this slot
          // is recognised as newer than the cell.
          RecordCloudChecksum(slot, local);
          continue;
        }
        // The cell still holds what this device last knew and the slot moved on: the slot is
        // the newer save.
        if (!local.empty() && !cloud.empty() && SameChecksum(cloud, known) &&
            !SameChecksum(local, known)) {
          mIsDownloadingSaves[k] = true;
          syncUploads_.push_back(slot);
          continue;
        }
        // Otherwise the cloud copy wins; the slot is kept first if it differs.
        mIsDownloadingSaves[k] = true;
        _DownloadFileSave(slot, &cells[k], slot);
        continue;
      }
      if (local.empty()) continue;
      // A slot that never had a cell gets one, in order, so that it stays the k-th.
      if (known.empty() && k == made) {
        // With one cell and saves in slots 1 and 2 of the game, made goes from 1 to 3 and both are
        // uploaded. With slot 1 empty, made is still 1 when k is 2, so slot 2 falls through to the
        // removal below.
        ++made;
        mIsDownloadingSaves[k] = true;
        syncUploads_.push_back(slot);
        continue;
      }
      // Its cell went, or it cannot become the k-th: kept, then removed.
      if (auto kept = KeepReplaced(slot, ""); !kept) {
        Warn("slot " + std::to_string(slot) + " stays, it could not be kept: " + kept.error());
        continue;
      }
      if (auto removed = store.Delete(slot); !removed) Warn(removed.error());
      // An empty record reads as "never had a cell", so a later save into this slot can be given a
      // new one.
      RecordCloudChecksum(slot, "");
    }
    KeepCellsPastTheThird(cells);
  }
  // Once the last marked slot is finished, _OnDownloadSaveComplete sees this flag and fetches the
  // list again to copy the cells' details to the slots.
  if (IsSaveSyncing()) mIsNeedUpdateCellList = true;
  RunNextSyncUpload();
}

// Takes one slot off the queue and lets its completion start the next. Uploads must not overlap:
// StartUpload makes a cell for position k only when the list already holds exactly k cells, so
// slot 1's cell has to be listed before slot 2 is tried.
void AccountManager::RunNextSyncUpload() {
  if (syncUploads_.empty()) return;
  const int32_t slot = syncUploads_.front();
  syncUploads_.erase(syncUploads_.begin());
  GameSave& store = GameSaveManager();
  const int32_t k = slot - FirstSlot();
  // With create set, StartUpload fetches the list afresh and gives up if the cell exists by then.
  // The callback below tells that case from an ordinary failure by looking for the cell.
  const bool create = !_GetCellID(k).has_value();
  auto done = engine::BindFn<void(bool)>(this, [this, slot, create](bool uploaded) {
    const int32_t at = slot - FirstSlot();
    if (!uploaded && create) {
      // Another device made the cell meanwhile: it wins, the slot is kept before it lands.
      const std::vector<GameCellDownloadDTO> cells = filterCell(GameConfigs::indexGame());
      // VoidDownload clears this flag when the player saves into the slot, and then no download
      // may be started over the new save.
      if (static_cast<size_t>(at) < cells.size() && mIsDownloadingSaves[at]) {
        RunNextSyncUpload();
        // The slot stays marked, so the round waits for this download. The cells are local to the
        // callback; _DownloadFileSave copies the one it needs before it returns.
        return _DownloadFileSave(slot, &cells[static_cast<size_t>(at)], slot);
      }
    }
    RunNextSyncUpload();
    EndSyncStep(slot, !uploaded);
  });
  // Any older download into the slot is void; the slot stays syncing until the upload ends.
  ++downloadGeneration_[k];
  StartUpload(slot, k, 0, store.GetSlotModifyTime(slot), store.GetSlotLanguage(slot),
              store.GetSlotCheatStatus(slot), false, create, done);
}

// Ends an upload through the same path as a download. The failure is noted first because
// _OnDownloadSaveComplete reads it to decide whether to report an error.
void AccountManager::EndSyncStep(int32_t slot, bool failed) {
  const int32_t k = slot - FirstSlot();
  if (k >= 0 && k < GameSave::totalSlot() && failed) downloadFailed_[k] = true;
  _OnDownloadSaveComplete(std::nullopt, std::to_string(slot));
}

// A successful fetch replaces the whole list; a failed one leaves the old list in place. Without
// an SDK done runs before this method returns, so callers set their state before calling.
void AccountManager::RefreshCellList(const std::function<void(bool listed)>& done) {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) return done(false);
  auto onList = engine::BindFn<void(std::vector<GameCellDownloadDTO>)>(
      this, [this, done](std::vector<GameCellDownloadDTO> cells) {
        mListCell = std::move(cells);
        done(true);
      });
  auto onFail = engine::BindFn<void(int32_t, std::string)>(
      this, [done](int32_t code, const std::string& message) {
        Warn(fmt::format("no cell list: {} {}", code, message));
        done(false);
      });
  sdk->GetGameCellList_New(onList, onFail);
}

// With three slots and five cells, the cells at positions 3 and 4 are fetched into the folder of
// replaced saves. No slot is marked for them, so the sync does not wait. A failure is only logged,
// and the next sync tries again because the file is still absent.
void AccountManager::KeepCellsPastTheThird(const std::vector<GameCellDownloadDTO>& cells) {
  GameSave& store = GameSaveManager();
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(store.RootPath()) / REPLACED_FOLDER;
  for (size_t k = GameSave::totalSlot(); k < cells.size(); ++k) {
    const GameCellDownloadDTO& cell = cells[k];
    if (cell.url.empty()) continue;
    // Kept once: a file named after the cell holds it.
    const fs::path target = folder / fmt::format("cell-{}.sav", cell.gameCellId);
    std::error_code error;
    if (fs::exists(target, error)) continue;
    // The target and the cell are captured by value, as the loop and the caller's list are gone
    // when the reply comes.
    auto arrived = engine::BindFn<void(const platform::HttpResponse&)>(
        this, [target, cell](const platform::HttpResponse& reply) {
          if (!reply.ok() || reply.body.empty())
            return Warn("cell " + cell.gameCellId + " was not kept");
          std::error_code made;
          fs::create_directories(target.parent_path(), made);
          if (auto saved = platform::WriteFileAtomic(target.string(), reply.body); !saved)
            return Warn(saved.error());
          platform::Log(platform::LogLevel::Info, kTag,
                        "cell " + cell.gameCellId + " names no slot; kept as " + target.string());
        });
    if (!isActiveAndEnabled()) return;
    engine::Task download = Get(cell.url, arrived);
    StartTask(std::move(download));
  }
}

// The slot must belong to the running game, because k indexes the per-slot arrays. With three
// slots a game and game 1 running, slot 4 gives k = 1.
void AccountManager::_DownloadFileSave(int32_t slotIndex, const GameCellDownloadDTO* cellData,
                                       int32_t) {
  if (!cellData) return;
  const int32_t k = slotIndex - FirstSlot();
  if (k < 0 || k >= GameSave::totalSlot()) return;
  // The number taken here travels with the request. A later download, upload or save into the slot
  // raises the counter, and the reply is then recognised as outdated.
  const uint64_t generation = ++downloadGeneration_[k];
  if (!isActiveAndEnabled()) {
    // No task can run on a switched-off manager: the download fails at once.
    downloadFailed_[k] = true;
    _OnDownloadSaveComplete(std::nullopt, std::to_string(slotIndex));
    return;
  }
  auto arrived = engine::BindFn<void(const platform::HttpResponse&)>(
      this, [this, slotIndex, cell = *cellData, generation](const platform::HttpResponse& reply) {
        OnSlotDownloaded(slotIndex, cell, generation, reply);
      });
  engine::Task download = Get(cellData->url, arrived);
  StartTask(std::move(download));
}

// The url and the callback are taken by value because they must live in the coroutine across the
// wait; references to a caller's locals would dangle. The callback also runs after a failed
// transfer, so it has to test ok() itself.
engine::Task AccountManager::Get(std::string url,
                                 std::function<void(const platform::HttpResponse&)> done) {
  platform::HttpRequest request;
  request.url = std::move(url);
  platform::HttpResponse response;
  engine::Task transfer = CindralSDK::Transfer(std::move(request), response);
  co_await transfer;
  done(response);
}

// Each check must pass before the next is made, and the slot's file is touched only in the last
// one, after the old save was kept. Any earlier failure leaves the slot as it was. An outdated
// reply returns without ending the step, since whatever raised the counter now looks after the
// slot's mark.
void AccountManager::OnSlotDownloaded(int32_t slot, const GameCellDownloadDTO& cell,
                                      uint64_t generation, const platform::HttpResponse& response) {
  const int32_t k = slot - FirstSlot();
  // A save or an upload into this slot since the start voids what arrived.
  if (downloadGeneration_[k] != generation) return;

  GameSave& store = GameSaveManager();
  bool written = false;
  if (!response.ok()) {
    Warn("the download of slot " + std::to_string(slot) + " failed: " + response.error);
  } else if (response.body.empty()) {
    Warn("the download of slot " + std::to_string(slot) + " is empty");
  } else if (const auto sum = Utility::MyUtilities::HashMD5HexOf(response.body);
             !sum || (!cell.checksum.empty() && !SameChecksum(*sum, cell.checksum))) {
    // A cell without a checksum accepts any body that is not empty and can be hashed.
    Warn("the download of slot " + std::to_string(slot) + " does not match its cell");
  } else if (auto kept = KeepReplaced(slot, *sum); !kept) {
    Warn("slot " + std::to_string(slot) +
         " is not replaced, it could not be kept: " + kept.error());
  } else if (auto saved = platform::WriteFileAtomic(store.GetSlotPath(slot), response.body);
             !saved) {
    Warn(saved.error());
  } else {
    // The hash of the received bytes is recorded, not the cell's checksum, which may be empty. The
    // next sync compares the slot with it to see whether the player has saved since.
    RecordCloudChecksum(slot, *sum);
    written = true;
  }
  if (!written) downloadFailed_[k] = true;
  _OnDownloadSaveComplete(written ? std::optional<std::string>(response.body) : std::nullopt,
                          std::to_string(slot));
}

// The callback gets what is on disk after the attempt, not the reply. After a failed transfer, a
// refused body or a failed write that is the earlier file, or nullopt if there was none. With no
// accept function any successful reply is written, even an empty one.
void AccountManager::_DownloadFile(const std::string& path, std::string url,
                                   const DownloadCompleted& callback, const std::string& customData,
                                   const DownloadAccepted& accept) {
  if (!isActiveAndEnabled()) {
    if (callback) callback(_LoadFile(path), customData);
    return;
  }
  auto arrived = engine::BindFn<void(const platform::HttpResponse&)>(
      this, [this, path, callback, customData, accept](const platform::HttpResponse& response) {
        if (!response.ok()) {
          Warn("the download of " + path + " failed: " + response.error);
        } else if (accept && !accept(response.body)) {
          Warn("the download of " + path + " is not what it should be; the file stays");
        } else if (auto saved = platform::WriteFileAtomic(path, response.body); !saved) {
          Warn(saved.error());
        }
        if (callback) callback(_LoadFile(path), customData);
      });
  engine::Task download = Get(std::move(url), arrived);
  StartTask(std::move(download));
}

// Ends one slot's step, whether upload or download. The slot number comes as text in customData,
// and text that is not a number is ignored. Only when no slot is marked any more does it go on to
// the list refresh or the success callback.
void AccountManager::_OnDownloadSaveComplete(const std::optional<std::string>&,
                                             const std::string& customData) {
  int32_t slot = 0;
  try {
    slot = std::stoi(customData);
  } catch (const std::exception&) {
    return;
  }
  const int32_t k = slot - FirstSlot();
  if (k >= 0 && k < GameSave::totalSlot()) mIsDownloadingSaves[k] = false;
  // A failed download is reported at once, so that the watchdog cannot take it for success.
  if (k >= 0 && k < GameSave::totalSlot() && downloadFailed_[k])
    _SetSaveSyncingError(ESaveSyncingError::FAILED);
  if (IsSaveSyncing()) return;

  if (mIsNeedUpdateCellList) {
    // Cleared before the request, so that another completion arriving meanwhile does not start a
    // second refresh.
    mIsNeedUpdateCellList = false;
    RefreshCellList([this](bool listed) {
      if (!listed) return _SetSaveSyncingError(ESaveSyncingError::FAILED);
      RefreshSlotsFromCells();
    });
    return;
  }
  if (mSaveSyncingError != ESaveSyncingError::NONE) return;
  if (mOnSaveSyncingSuccessed) {
    // The callback is moved out and the timer stopped before the call, so a callback that
    // registers a new sync does not have its registration wiped.
    auto success = std::exchange(mOnSaveSyncingSuccessed, nullptr);
    mTimerSyncTimeout.reset();
    success();
  }
}

void AccountManager::RefreshSlotsFromCells() {
  GameSave& store = GameSaveManager();
  for (int32_t g = 0; g < GameConfigs::numberRomInBundle; ++g) {
    const std::vector<GameCellDownloadDTO> cells = filterCell(g);
    const int32_t count =
        std::min<int32_t>(static_cast<int32_t>(cells.size()), GameSave::totalSlot());
    for (int32_t k = 0; k < count; ++k) {
      const int32_t slot = g * GameSave::totalSlot() + k;
      const GameCellDownloadDTO& cell = cells[k];
      if (!store.IsExist(slot)) continue;
      // Only a slot that holds its cell's bytes takes the cell's details.
      if (downloadFailed_[k]) continue;
      // A slot saved again since the transfer no longer matches its cell and keeps its own time,
      // language and cheat flag.
      const std::string local = store.GetSlotChecksum(slot);
      if (!cell.checksum.empty() && !SameChecksum(local, cell.checksum)) continue;
      if (!cell.checksum.empty()) RecordCloudChecksum(slot, local);
      if (auto stamped = store.SetSlotModifyTime(slot, cell.dateUpdate); !stamped)
        Warn("slot " + std::to_string(slot) + " keeps its time: " + stamped.error());
      store.SetSlotPlaytime(slot, 0);
      store.SetSlotLanguage(slot, cell.lang);
      if (!cell.cheat.empty()) {
        std::string cheat = cell.cheat;
        // Local saves store this flag as "true" or "false", so a cloud value such as "True" is
        // brought to the same spelling.
        for (char& c : cheat) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        store.SetSlotCheatStatus(slot, cheat);
      }
    }
  }
}

// The timeout is tested before the marks, so a tick that reaches it reports TIMEOUT even if the
// last slot has just finished. If nothing had to be transferred, no slot is marked and the next
// tick reports success.
void AccountManager::UpdateSyncWatchdog(float dt) {
  if (!mTimerSyncTimeout) return;
  mTimerSyncTimeout->Update(dt);
  if (mTimerSyncTimeout->IsDone()) {
    mTimerSyncTimeout.reset();
    _SetSaveSyncingError(ESaveSyncingError::TIMEOUT);
    return;
  }
  if (IsSaveSyncing()) return;
  mTimerSyncTimeout.reset();
  mSaveSyncingError = ESaveSyncingError::NONE;
  if (mOnSaveSyncingSuccessed) {
    auto success = std::exchange(mOnSaveSyncingSuccessed, nullptr);
    mOnSaveSyncingFailed = nullptr;
    success();
  }
}

// The error is stored even when nobody is registered, and _OnDownloadSaveComplete then withholds
// success. Both callbacks are cleared before the call, so one registration gets one answer and the
// callback may register again.
void AccountManager::_SetSaveSyncingError(ESaveSyncingError error) {
  mSaveSyncingError = error;
  if (!mOnSaveSyncingFailed) return;
  auto failed = std::exchange(mOnSaveSyncingFailed, nullptr);
  mOnSaveSyncingSuccessed = nullptr;
  failed(error);
}

void AccountManager::_SetSaveSyncingSuccess() {
  mSaveSyncingError = ESaveSyncingError::NONE;
  auto success = std::exchange(mOnSaveSyncingSuccessed, nullptr);
  mOnSaveSyncingFailed = nullptr;
  if (success) success();
}

// A missing or unreadable file gives nullopt, while an empty file gives an empty string; callers
// that need content must test for both.
std::optional<std::string> AccountManager::_LoadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Raising the counter makes OnSlotDownloaded drop the reply, and clearing the mark stops the sync
// from waiting for it. Slot -1 gives a negative k and is left alone, as it is never downloaded
// into.
void AccountManager::VoidDownload(int32_t slot) {
  const int32_t k = slot - FirstSlot();
  if (k < 0 || k >= GameSave::totalSlot()) return;
  ++downloadGeneration_[k];
  mIsDownloadingSaves[k] = false;
}

void AccountManager::RecordCloudChecksum(int32_t slot, const std::string& checksum) {
  Utility::MySettings::SetString(KEY_CLOUD_CHECKSUM + std::to_string(slot), checksum);
}

std::string AccountManager::CloudChecksum(int32_t slot) const {
  return Utility::MySettings::GetString(KEY_CLOUD_CHECKSUM + std::to_string(slot), "");
}

// Success also means there was nothing to keep: the slot is empty, or it already holds the
// incoming bytes. An empty incoming checksum skips that comparison and keeps the save regardless.
// The sync leaves a slot untouched when this fails.
platform::Status AccountManager::KeepReplaced(int32_t slot, const std::string& incoming) {
  GameSave& store = GameSaveManager();
  if (!store.IsExist(slot)) return {};
  // Whatever the records say: the cell may have moved on since, so only the bytes tell.
  if (!incoming.empty() && SameChecksum(store.GetSlotChecksum(slot), incoming)) return {};
  const std::string stamp = TimeUtils::ParseFormatForSave(
      Utility::MyTime::GetTimeSinceUnixEpoch(Utility::MyTime::CurrentUnixTime()));
  return KeepBytes(store.GetSlotPath(slot), fmt::format("slot{}-{}", slot, stamp));
}

platform::Status AccountManager::KeepBytes(const std::string& path, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(GameSaveManager().RootPath()) / REPLACED_FOLDER;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return platform::Fail("cannot make " + folder.string() + ": " + error.message());
  // Two saves kept under the same stamp need different names: the first is name.sav, then
  // name-2.sav, up to name-999.sav. Only a taken name leads to another try; a failed link is
  // returned at once.
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const fs::path target =
        folder / (attempt == 1 ? name + ".sav" : fmt::format("{}-{}.sav", name, attempt));
    if (fs::exists(target, error)) continue;
    auto linked = platform::LinkFile(path, target);
    if (linked)
      platform::Log(platform::LogLevel::Info, kTag, path + " is kept as " + target.string());
    return linked;
  }
  return platform::Fail("no free name in " + folder.string());
}

// After this, a slot whose cell differs takes the cell's copy, because no record shows the slot to
// be newer. A slot without a cell counts as new and may be uploaded.
void AccountManager::ForgetCloudRecords() {
  for (int32_t slot = 0; slot < GameSave::totalSlot() * GameConfigs::numberRomInBundle; ++slot)
    RecordCloudChecksum(slot, "");
}

// The records describe one account's cells and would mislead SyncSave under another, so they are
// dropped when the id changes and kept when it is the same. They go before the new id is stored:
// if the work stops in between, the next call still sees a change and clears them again.
void AccountManager::AdoptCloudAccount(const std::string& playerId) {
  if (!Utility::MySettings::Store() || playerId.empty()) return;
  if (Utility::MySettings::GetString(KEY_CLOUD_ACCOUNT, "") == playerId) return;
  ForgetCloudRecords();
  Utility::MySettings::SetString(KEY_CLOUD_ACCOUNT, playerId);
}

}  // namespace tw
