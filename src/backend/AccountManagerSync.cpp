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
#include "utility/MyDevice.h"
#include "utility/MyUtilities.h"

namespace tw {

namespace {

constexpr const char* kTag = "SAVELOAD";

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
  const float dt = engine::Runtime::Exists()
                       ? static_cast<float>(engine::Runtime::Get().time().deltaTime)
                       : 0.0f;
  UpdateSyncWatchdog(dt);
  UpdateUploadDelay(dt);
}

std::vector<GameCellDownloadDTO> AccountManager::filterCell(int32_t gameIndex) {
  std::vector<GameCellDownloadDTO> cells;
  if (!mListCell) return cells;
  const std::string game = std::to_string(gameIndex);
  for (auto& cell : *mListCell) {
    std::string& category = cell.category;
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

void AccountManager::SetIsSaveSyncing(bool value) {
  if (!value) mIsDownloadingSaves.fill(false);
}

void AccountManager::RegisterSaveSyncingCallback(std::function<void()> onSuccess,
                                                 std::function<void(ESaveSyncingError)> onFail,
                                                 float timeout) {
  mOnSaveSyncingSuccessed = std::move(onSuccess);
  mOnSaveSyncingFailed = std::move(onFail);
  mTimerSyncTimeout = Utility::MyTimer(timeout);
}

void AccountManager::SyncSave() {
  if (!mListCell) return;
  mIsDownloadingSaves.fill(false);
  downloadFailed_.fill(false);
  mSaveSyncingError = ESaveSyncingError::NONE;
  GameSave& store = GameSaveManager();
  for (int32_t g = 0; g < GameConfigs::numberRomInBundle; ++g) {
    const std::vector<GameCellDownloadDTO> cells = filterCell(g);
    const int32_t n = static_cast<int32_t>(cells.size());
    const int32_t first = g * GameSave::totalSlot();
    for (int32_t k = 0; k < std::min(n, GameSave::totalSlot()); ++k) {
      const int32_t slot = first + k;
      const std::string local = store.GetSlotChecksum(slot);
      if (!cells[k].checksum.empty() && SameChecksum(local, cells[k].checksum)) {
        RecordCloudChecksum(slot, local);
        continue;
      }
      mIsDownloadingSaves[k] = true;
      _DownloadFileSave(slot, &cells[k], slot);
    }
    // Slots past the game's last cell go; cells are never deleted here.
    for (int32_t slot = first + n; slot < first + GameSave::totalSlot(); ++slot) {
      if (!store.IsExist(slot)) continue;
      if (auto kept = KeepIfNotInCloud(slot); !kept) {
        Warn("slot " + std::to_string(slot) + " stays, it could not be kept: " + kept.error());
        continue;
      }
      if (auto removed = store.Delete(slot); !removed) Warn(removed.error());
    }
  }
  if (IsSaveSyncing()) mIsNeedUpdateCellList = true;
}

void AccountManager::_DownloadFileSave(int32_t slotIndex, const GameCellDownloadDTO* cellData,
                                       int32_t) {
  if (!cellData) return;
  const int32_t k = slotIndex - FirstSlot();
  if (k < 0 || k >= GameSave::totalSlot()) return;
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

engine::Task AccountManager::Get(std::string url,
                                 std::function<void(const platform::HttpResponse&)> done) {
  platform::HttpRequest request;
  request.url = std::move(url);
  platform::HttpResponse response;
  engine::Task transfer = CindralSDK::Transfer(std::move(request), response);
  co_await transfer;
  done(response);
}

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
    Warn("the download of slot " + std::to_string(slot) + " does not match its cell");
  } else if (auto kept = KeepIfNotInCloud(slot); !kept) {
    Warn("slot " + std::to_string(slot) +
         " is not replaced, it could not be kept: " + kept.error());
  } else if (auto saved = platform::WriteFileAtomic(store.GetSlotPath(slot), response.body);
             !saved) {
    Warn(saved.error());
  } else {
    RecordCloudChecksum(slot, *sum);
    written = true;
  }
  if (!written) downloadFailed_[k] = true;
  _OnDownloadSaveComplete(written ? std::optional<std::string>(response.body) : std::nullopt,
                          std::to_string(slot));
}

void AccountManager::_DownloadFile(const std::string& path, std::string url,
                                   const DownloadCompleted& callback,
                                   const std::string& customData) {
  if (!isActiveAndEnabled()) {
    if (callback) callback(_LoadFile(path), customData);
    return;
  }
  auto arrived = engine::BindFn<void(const platform::HttpResponse&)>(
      this, [this, path, callback, customData](const platform::HttpResponse& response) {
        if (response.ok()) {
          if (auto saved = platform::WriteFileAtomic(path, response.body); !saved)
            Warn(saved.error());
        } else {
          Warn("the download of " + path + " failed: " + response.error);
        }
        if (callback) callback(_LoadFile(path), customData);
      });
  engine::Task download = Get(std::move(url), arrived);
  StartTask(std::move(download));
}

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
    mIsNeedUpdateCellList = false;
    CindralSDK* sdk = CindralSDK::instance();
    if (!sdk) return _SetSaveSyncingError(ESaveSyncingError::FAILED);
    auto onList = engine::BindFn<void(std::vector<GameCellDownloadDTO>)>(
        this, [this](std::vector<GameCellDownloadDTO> cells) {
          mListCell = std::move(cells);
          RefreshSlotsFromCells();
        });
    auto onFail =
        engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t code, std::string message) {
          Warn(fmt::format("the cell list could not be refreshed: {} {}", code, message));
          _SetSaveSyncingError(ESaveSyncingError::FAILED);
        });
    sdk->GetGameCellList_New(onList, onFail);
    return;
  }
  if (mSaveSyncingError != ESaveSyncingError::NONE) return;
  if (mOnSaveSyncingSuccessed) {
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
      const std::string local = store.GetSlotChecksum(slot);
      if (!cell.checksum.empty() && !SameChecksum(local, cell.checksum)) continue;
      if (!cell.checksum.empty()) RecordCloudChecksum(slot, local);
      if (auto stamped = store.SetSlotModifyTime(slot, cell.dateUpdate); !stamped)
        Warn("slot " + std::to_string(slot) + " keeps its time: " + stamped.error());
      store.SetSlotPlaytime(slot, 0);
      store.SetSlotLanguage(slot, cell.lang);
      if (!cell.cheat.empty()) {
        std::string cheat = cell.cheat;
        for (char& c : cheat) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        store.SetSlotCheatStatus(slot, cheat);
      }
    }
  }
}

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

std::optional<std::string> AccountManager::_LoadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void AccountManager::VoidDownload(int32_t slot) {
  const int32_t k = slot - FirstSlot();
  if (k < 0 || k >= GameSave::totalSlot()) return;
  ++downloadGeneration_[k];
  mIsDownloadingSaves[k] = false;
}

void AccountManager::RecordCloudChecksum(int32_t slot, const std::string& checksum) {
  if (auto* settings = Settings())
    if (auto stored = settings->SetString(KEY_CLOUD_CHECKSUM + std::to_string(slot), checksum);
        !stored)
      Warn(stored.error());
}

std::string AccountManager::CloudChecksum(int32_t slot) const {
  auto* settings = Settings();
  return settings ? settings->GetString(KEY_CLOUD_CHECKSUM + std::to_string(slot), "") : "";
}

platform::Status AccountManager::KeepIfNotInCloud(int32_t slot) {
  GameSave& store = GameSaveManager();
  if (!store.IsExist(slot)) return {};
  const std::string path = store.GetSlotPath(slot);
  // A file that cannot be read is kept too: nothing says the cloud holds it.
  const std::string cloud = CloudChecksum(slot);
  if (auto bytes = _LoadFile(path); bytes && !cloud.empty())
    if (auto sum = Utility::MyUtilities::HashMD5HexOf(*bytes); sum && SameChecksum(*sum, cloud))
      return {};

  namespace fs = std::filesystem;
  const fs::path folder = fs::path(store.RootPath()) / REPLACED_FOLDER;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return platform::Fail("cannot make " + folder.string() + ": " + error.message());
  const std::string stamp = TimeUtils::ParseFormatForSave(
      Utility::MyTime::GetTimeSinceUnixEpoch(Utility::MyTime::CurrentUnixTime()));
  const std::string base = fmt::format("slot{}-{}", slot, stamp);
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const fs::path target =
        folder / (attempt == 1 ? base + ".sav" : fmt::format("{}-{}.sav", base, attempt));
    if (fs::exists(target, error)) continue;
    auto linked = platform::LinkFile(path, target);
    if (linked)
      platform::Log(platform::LogLevel::Info, kTag,
                    "slot " + std::to_string(slot) + " is kept as " + target.string());
    return linked;
  }
  return platform::Fail("no free name in " + folder.string());
}

}  // namespace tw
