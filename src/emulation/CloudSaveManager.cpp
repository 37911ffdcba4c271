/*
 * Compares the listed cloud cells with the local slots by date and starts an upload or download
 * where they differ. Transfers report back through isDownloaded, which Wait polls each frame until
 * all slots are done or the time is up. A packed download passes from DownloadTask to a worker,
 * and Update collects the result. Saving to the cloud is a separate chain: list the cells, save
 * locally, leave the outcome in saveStatus, then upload from the next Update.
 */
#include "emulation/CloudSaveManager.h"

#include <chrono>

#include "backend/BackendDate.h"
#include "emulation/Compressor.h"
#include "emulation/Prefs.h"
#include "emulation/SaveGameUtils.h"
#include "emulation/SaveManager.h"
#include "engine/core/Bind.h"
#include "engine/core/Runtime.h"
#include "frame/CindralDebug.h"
#include "frame/GameManager.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tw {

namespace {

void Warn(const std::string& text) {
  platform::Log(platform::LogLevel::Warning, "SAVELOAD", "[CloudSaveManager] " + text);
}

// Turns a listed cell into the record an upload returns, so the slot table holds one type
// whichever way the cell became known.
CloudCellUploadResult FromCell(const CloudCellDataResult& cell) {
  CloudCellUploadResult r;
  r.id = cell._id;
  r.datePlayUpdate = cell.datePlayUpdate;
  r.fileUrl = cell.fileUrl;
  return r;
}

std::string StandardPath(int slot) {
  return SaveGameUtils::GetFullFilePath(std::to_string(slot), SaveGameUtils::RomIndex::Ombrisk,
                                        slot);
}

bool Compressing() { return GameManager::usingCompression; }

// Gives the name Compressor::Compress writes to, so "a" becomes "a.gz" while compression is on and
// stays "a" otherwise.
std::string Packed(const std::string& path) { return Compressing() ? path + ".gz" : path; }

double Now() { return engine::Runtime::Get().time().realtimeSinceStartup; }

}  // namespace

SaveManager* CloudSaveManager::Store() { return SaveManager::instance(); }

void CloudSaveManager::Start() {
  isDownloaded = {};
  LoadUploadDateFromPlayerPref();
  slotToCellUploadResult = {};
  // This build runs on the desktop, which is neither a phone nor a television.
  platform = CindralSDK::PlatformOS::PC;
}

void CloudSaveManager::LoadUploadDateFromPlayerPref() {
  slotToUpdateDate = {};
  const std::string text = Prefs::GetString(cloud_save_upload_date, "");
  if (text.empty()) return;
  const auto lines = SaveGameUtils::StringArrayDeserialize(text);
  // Stored lines beyond the last slot are ignored, and slots without a line keep an empty date.
  for (size_t i = 0; i < lines.size() && i < slotToUpdateDate.size(); ++i)
    slotToUpdateDate[i] = lines[i];
}

void CloudSaveManager::SaveUploadDateToPlayerPref() {
  Prefs::SetString(cloud_save_upload_date, SaveGameUtils::StringArraySerialize(
                                               {slotToUpdateDate.begin(), slotToUpdateDate.end()}));
}

bool CloudSaveManager::CheckAllDownloaded() const {
  for (bool done : isDownloaded)
    if (!done) return false;
  return true;
}

// Drops the waiting callback without calling it.
void CloudSaveManager::ResetCarriedVariables() {
  currentSlot = -1;
  currentOnSuccess = nullptr;
}

std::future<platform::Status> CloudSaveManager::CompressThreadSpawn(std::string path) {
  // The worker owns its copy of the path. A future from std::async blocks in its destructor until
  // the work ends, so the caller must keep it to avoid waiting.
  return std::async(std::launch::async, [path = std::move(path)] {
    Compressor worker;
    worker.filePathToWork = path;
    return worker.DoCompress();
  });
}

std::future<platform::Status> CloudSaveManager::DecompressThreadSpawn(std::string path) {
  return std::async(std::launch::async, [path = std::move(path)] {
    Compressor worker;
    worker.filePathToWork = path;
    return worker.DoDecompress();
  });
}

// --- sync

int CloudSaveManager::SyncSaves(std::function<void()> onSuccess, OnError onFail) {
  SaveManager* store = Store();
  if (store) store->CheckSlots();
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk || !sdk->IsAuthenticated()) {
    if (onFail) onFail(CloudSaveError::SDK_NOT_AUTHENTICATED);
    return -1;
  }
  // Stored before the request goes out, because OnCellList and Wait read them later. A second sync
  // replaces the callbacks of one still running.
  syncOnSuccess_ = std::move(onSuccess);
  syncOnFail_ = std::move(onFail);
  auto failed = engine::BindFn<void(int32_t, std::string)>(
      this, [this](int32_t code, const std::string& message) {
        Warn("the cell list failed: " + std::to_string(code) + " " + message);
        if (syncOnFail_) syncOnFail_(CloudSaveError::CANT_GET_CELL_LIST);
      });
  sdk->GetGameCellList(Bind(this, &CloudSaveManager::OnCellList), failed);
  return -2;
}

void CloudSaveManager::OnCellList(std::vector<CloudCellDataResult> cells) {
  // Slots start as done and are marked pending just before their transfer begins, so a slot that
  // needs nothing cannot hold up the sync, and a quick reply is not overwritten.
  isDownloaded.fill(true);
  SaveManager* store = Store();
  if (!store) {
    // Without the second store there is nothing to keep in step with.
    Warn("no slot store in this scene");
    if (syncOnFail_) syncOnFail_(CloudSaveError::CANT_GET_CELL_LIST);
    return;
  }
  // With nothing on either side there is nothing to wait for, so success is reported at once.
  if (cells.empty() && store->NumberOfSaves() == 0) {
    if (syncOnSuccess_) syncOnSuccess_();
    return;
  }
  for (int i = 0; i < MAX_SLOT; ++i) {
    const auto at = static_cast<size_t>(i);
    const std::string entry = store->SlotFilePaths()[at];
    if (at < cells.size()) {
      // Cells pair with slots by their position in the list: the second cell belongs to slot 1.
      // Cells past the third are not looked at.
      const CloudCellDataResult& cell = cells[at];
      slotToCellUploadResult[at] = FromCell(cell);
      // A slot without a local file takes the cloud copy whatever the dates say.
      if (entry.empty()) {
        SaveGameUtils::CreateSlotDirectory(SaveGameUtils::RomIndex::Ombrisk, i);
        isDownloaded[at] = false;
        Download(i, cell, StandardPath(i));
        continue;
      }
      const auto cloud = ParseBackendDate(cell.datePlayUpdate);
      // The local side is the date recorded for the slot, not the time of its file. A cloud date
      // older than it means upload; a newer one, or no readable local date, means download; equal
      // dates leave the slot done.
      const auto local = ParseBackendDate(slotToUpdateDate[at]);
      if (!cloud) {
        Warn("cell " + std::to_string(i) + " has no readable date; left as it is");
        // The slot is still marked done here, so an unreadable cloud date does not fail the sync.
        continue;
      }
      if (local && *cloud < *local) {
        isDownloaded[at] = false;
        Upload(i, entry, std::nullopt);
      } else if (!local || *cloud > *local) {
        isDownloaded[at] = false;
        Download(i, cell, entry);
      }
    } else if (!entry.empty()) {
      SaveGameUtils::CreateSlotDirectory(SaveGameUtils::RomIndex::Ombrisk, i);
      isDownloaded[at] = false;
      // The file that was packed goes up; a slot file kept elsewhere keeps its place.
      Upload(i, entry, std::nullopt);
    }
  }
  store->SaveFilePathToPref();
  // Started after the loop, when every slot that needs a transfer is already pending; earlier, it
  // could take the sync for finished.
  StartTask(Wait());
}

void CloudSaveManager::Upload(int slot, const std::string& entry,
                              const std::optional<std::string>& cellId) {
  if (Compressing()) {
    // Packing runs on the calling thread. If it fails, the slot stays pending and the sync ends
    // through the timeout.
    if (auto packed = Compressor::Compress(entry); !packed) {
      Warn("slot " + std::to_string(slot) + " was not packed: " + packed.error());
      return;
    }
  }
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) return;
  const auto at = static_cast<size_t>(slot);
  auto succeed =
      engine::BindFn<void(CloudCellUploadResult)>(this, [this, at](CloudCellUploadResult reply) {
        // The date is copied before the reply is moved into the table. Keeping the server's own
        // date makes the next comparison come out equal.
        slotToUpdateDate[at] = reply.datePlayUpdate;
        slotToCellUploadResult[at] = std::move(reply);
        isDownloaded[at] = true;
        SaveUploadDateToPlayerPref();
      });
  auto failed = [slot](int32_t code, const std::string& message) {
    Warn("slot " + std::to_string(slot) + " was not uploaded: " + std::to_string(code) + " " +
         message);
  };
  sdk->UploadSave(Packed(entry), cellId, 0, platform, succeed, failed);
}

void CloudSaveManager::Download(int slot, const CloudCellDataResult& cell,
                                const std::string& entry) {
  engine::Task task = DownloadTask(slot, cell.fileUrl, entry, cell.datePlayUpdate);
  StartTask(std::move(task));
}

// The strings are taken by value because the coroutine goes on after Download has returned, when
// references to the caller's cell could be gone.
engine::Task CloudSaveManager::DownloadTask(int slot, std::string url, std::string entry,
                                            std::string date) {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk) co_return;
  const auto at = static_cast<size_t>(slot);
  std::optional<std::string> body;
  auto onError = [slot](const std::string& error) {
    Warn("slot " + std::to_string(slot) + " was not downloaded: " + error);
  };
  // The body lives in the coroutine frame, so the reference holds across the co_await. It stays
  // unset when the request fails, which tells a failure from an empty reply.
  auto onDone = [&body](std::string bytes) { body = std::move(bytes); };
  engine::Task get = sdk->WebRequestGet(url, onError, onDone);
  co_await get;
  // A failed download leaves the slot as it was, pending, so the sync fails.
  if (!body) co_return;
  if (body->empty()) {
    Warn("slot " + std::to_string(slot) + " downloaded as nothing; left as it was");
    co_return;
  }
  const std::string target = Packed(entry);
  if (auto written = platform::WriteFileAtomic(target, *body); !written) {
    Warn("slot " + std::to_string(slot) + " was not written: " + written.error());
    co_return;
  }
  // An unpacked file is complete once written, so the slot is finished here. A packed one stays
  // pending until Update sees its unpacking succeed.
  if (!Compressing()) {
    isDownloaded[at] = true;
    slotToUpdateDate[at] = date;
    SaveUploadDateToPlayerPref();
    if (SaveManager* store = Store()) {
      store->SetSlotFilePath(slot, entry);
      store->SaveFilePathToPref();
    }
    co_return;
  }
  // The date travels with the job and is recorded only after unpacking, so a failed archive leaves
  // the old date in place and a later sync can try again.
  unpacking_[at] = Unpack{DecompressThreadSpawn(target), date};
}

engine::Task CloudSaveManager::Wait() {
  const double start = Now();
  for (;;) {
    // Checked before the deadline, so transfers that finish in the last frame still count as
    // success. After a timeout, transfers under way are not cancelled and can still mark their
    // slots.
    if (CheckAllDownloaded()) {
      if (syncOnSuccess_) syncOnSuccess_();
      co_return;
    }
    if (Now() - start > MAX_WAIT_SECOND) {
      if (syncOnFail_) syncOnFail_(CloudSaveError::DOWNLOAD_TIMEOUT);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void CloudSaveManager::Update() {
  for (int i = 0; i < MAX_SLOT; ++i) {
    auto& job = unpacking_[static_cast<size_t>(i)];
    // A zero wait only asks whether the worker has ended, so the main thread does not block.
    if (!job || job->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      continue;
    // A future gives its result once, so the job is cleared after the result and date are taken;
    // otherwise the next frame would call get again.
    const platform::Status unpacked = job->result.get();
    const std::string date = job->date;
    job.reset();
    if (!unpacked) {
      Warn("slot " + std::to_string(i) + " was not unpacked: " + unpacked.error());
      continue;
    }
    const auto at = static_cast<size_t>(i);
    isDownloaded[at] = true;
    slotToUpdateDate[at] = date;
    SaveUploadDateToPlayerPref();
    if (SaveManager* store = Store()) {
      // A slot that had no file gets the standard path, the one OnCellList downloaded to; a slot
      // with its own path keeps it.
      if (store->SlotFilePaths()[at].empty()) store->SetSlotFilePath(i, StandardPath(i));
      store->SaveFilePathToPref();
    }
  }
  if (saveStatus) {
    const bool saved = *saveStatus;
    // Cleared before acting, so one local save leads to one upload.
    saveStatus.reset();
    if (saved)
      UploadAfterSave();
    else if (auto done = std::exchange(currentOnSuccess, nullptr)) {
      currentSlot = -1;
      done(false);
    }
  }
}

// --- saving into a slot and uploading it

void CloudSaveManager::SaveToCloud(int slot, const std::function<void(bool)>& onSuccess,
                                   const OnError& onErrorDisplayMessage) {
  CindralSDK* sdk = CindralSDK::instance();
  if (!sdk || !sdk->IsAuthenticated()) {
    if (onErrorDisplayMessage) onErrorDisplayMessage(CloudSaveError::SDK_NOT_AUTHENTICATED);
    return;
  }
  auto failed = [onErrorDisplayMessage](int32_t code, const std::string& message) {
    Warn("the cell list failed: " + std::to_string(code) + " " + message);
    if (onErrorDisplayMessage) onErrorDisplayMessage(CloudSaveError::CANT_GET_CELL_LIST);
  };
  auto listed = engine::BindFn<void(std::vector<CloudCellDataResult>)>(
      this, [this, slot, onSuccess](const std::vector<CloudCellDataResult>&) {
        // Set when the list arrives, so a failed list request leaves these fields untouched. The
        // listed cells are not read here.
        currentSlot = slot;
        currentOnSuccess = onSuccess;
        SaveManager* store = Store();
        if (!store) {
          OnLocalSave(false);
          return;
        }
        store->SaveSlot(slot, Bind(this, &CloudSaveManager::OnLocalSave));
      });
  sdk->GetGameCellList(listed, failed);
}

void CloudSaveManager::OnLocalSave(bool status) {
  if (status && Compressing() && currentSlot >= 0 && currentSlot < MAX_SLOT) {
    // A save that cannot be packed is turned into a failed save, so Update reports false and
    // uploads nothing.
    if (auto packed = Compressor::Compress(StandardPath(currentSlot)); !packed) {
      Warn("the new save was not packed: " + packed.error());
      status = false;
    }
  }
  // Only records the outcome; Update acts on it, which keeps the upload out of the store's
  // callback.
  saveStatus = status;
}

void CloudSaveManager::UploadAfterSave() {
  if (currentSlot < 0 || currentSlot >= MAX_SLOT) return;
  SaveManager* store = Store();
  CindralSDK* sdk = CindralSDK::instance();
  const auto at = static_cast<size_t>(currentSlot);
  // Both replies and the early exit end here, so the callback is called once and the carried
  // fields are cleared before it runs.
  auto finish = [this](bool ok) {
    auto done = std::exchange(currentOnSuccess, nullptr);
    currentSlot = -1;
    if (done) done(ok);
  };
  if (!store || !sdk) return finish(false);
  std::optional<std::string> cellId;
  // The id comes from the last listing or sync upload of this slot. Without one, the upload is
  // sent with no id.
  if (slotToCellUploadResult[at]) cellId = slotToCellUploadResult[at]->id;
  auto succeed = engine::BindFn<void(CloudCellUploadResult)>(
      this, [this, finish](const CloudCellUploadResult&) {
        if (SaveManager* s = Store()) s->SaveFilePathToPref();
        finish(true);
      });
  auto failed = engine::BindFn<void(int32_t, std::string)>(
      this, [finish](int32_t code, const std::string& message) {
        Warn("the new save was not uploaded: " + std::to_string(code) + " " + message);
        finish(false);
      });
  sdk->UploadSave(Packed(store->SlotFilePaths()[at]), cellId, 0, platform, succeed, failed);
}

}  // namespace tw
