/*
 * Keeps a table with one save path per slot and writes emulator states and screenshots to disk.
 * Start loads the table from the settings and has to run before the other methods. SaveSlot stores
 * the table itself after a successful save; changes made by CheckSlots, SetSlotFilePath and
 * DeleteSlot stay in memory until SaveFilePathToPref is called.
 */
#include "emulation/SaveManager.h"

#include <filesystem>

#include "emulation/CindralManager.h"
#include "emulation/Prefs.h"
#include "emulation/SaveGameUtils.h"
#include "engine/draw/Screenshot.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < SaveManager::MAX_SLOT; }

}  // namespace

void SaveManager::Start() {
  tempTexture = engine::Texture::Rgb24(WIDTH, HEIGHT);
  _loadFilePath.clear();
  LoadFilePathFromPref();
  // The driver has to be set after Start, because this clears it. Until then SaveScreenshot and
  // SaveSlot fail.
  cindralManager.reset();
}

void SaveManager::LoadFilePathFromPref() {
  _slotFilePaths = {};
  const std::string text = Prefs::GetString(slots_key, "");
  if (text.empty()) return;
  // A table of another length keeps what fits; the rest of the slots stay empty.
  const auto lines = SaveGameUtils::StringArrayDeserialize(text);
  for (size_t i = 0; i < lines.size() && i < _slotFilePaths.size(); ++i)
    _slotFilePaths[i] = lines[i];
}

void SaveManager::SaveFilePathToPref() {
  // Empty slots are written as empty lines, so the line number remains the slot number on loading.
  Prefs::SetString(slots_key, SaveGameUtils::StringArraySerialize(
                                  {_slotFilePaths.begin(), _slotFilePaths.end()}));
}

void SaveManager::CheckSlots() {
  for (std::string& path : _slotFilePaths)
    if (!path.empty() && !SaveGameUtils::IsFileExist(path)) path.clear();
}

int SaveManager::NumberOfSaves() {
  // Counting also forgets paths whose files have vanished.
  CheckSlots();
  int count = 0;
  for (const std::string& path : _slotFilePaths) count += path.empty() ? 0 : 1;
  return count;
}

// Compares exact text. An empty path finds the first empty slot, or -1 when all are taken.
int SaveManager::FilepathToSlot(const std::string& path) const {
  for (int i = 0; i < MAX_SLOT; ++i)
    if (_slotFilePaths[static_cast<size_t>(i)] == path) return i;
  return -1;
}

void SaveManager::SetSlotFilePath(int slot, std::string path) {
  if (ValidSlot(slot)) _slotFilePaths[static_cast<size_t>(slot)] = std::move(path);
}

// True also for a slot that was empty or whose file is already gone. When the file cannot be
// removed the result is false, yet the entry is cleared all the same.
bool SaveManager::DeleteSlot(int slot) {
  if (!ValidSlot(slot)) return false;
  std::string& entry = _slotFilePaths[static_cast<size_t>(slot)];
  if (!entry.empty() && SaveGameUtils::IsFileExist(entry)) {
    if (auto shot = SaveGameUtils::ReplaceEnding(entry, ".sav", ".png");
        shot && SaveGameUtils::IsFileExist(*shot))
      (void)SaveGameUtils::DeleteFile(*shot);
    const bool deleted = SaveGameUtils::DeleteFile(entry);
    entry.clear();
    return deleted;
  }
  entry.clear();
  return true;
}

bool SaveManager::SaveScreenshot(const std::string& path) {
  const std::string target = SaveGameUtils::ReplaceEnding(path, ".sav", ".png").value_or(path);
  CindralManager* driver = cindralManager.get();
  if (!driver) return false;
  const auto frame = driver->GetRawImgData();
  // The frame must match the buffer exactly, or the copy below could overrun it.
  if (frame.size() != tempData.size()) return false;
  std::copy(frame.begin(), frame.end(), tempData.begin());
  if (tempTexture) tempTexture->UpdateRgb24(tempData.data(), WIDTH * 3);
  return static_cast<bool>(engine::SaveRgb24Png(tempData, WIDTH, HEIGHT, target));
}

bool SaveManager::SaveSlot(int slot, const SaveStateCompleted& callback) {
  CindralManager* driver = cindralManager.get();
  if (!ValidSlot(slot) || !driver) {
    if (callback) callback(false);
    return false;
  }
  const std::string path =
      SaveGameUtils::GetFullFilePath(std::to_string(slot), SaveGameUtils::RomIndex::Ombrisk, slot);
  SaveGameUtils::CreateSlotDirectory(SaveGameUtils::RomIndex::Ombrisk, slot);
  // The state goes beside the slot file first; only a whole one replaces the old save.
  const std::string fresh = path + ".new";
  bool written = false;
  // The result is read right after this call, so the driver must report before it returns. The
  // callback holds a reference to a local and must not run later.
  driver->SaveGame(fresh, [&written](bool status) { written = status; });
  std::error_code error;
  if (written && SaveGameUtils::IsFileExist(fresh)) {
    const std::string& old = _slotFilePaths[static_cast<size_t>(slot)];
    // A save recorded under another path goes only once the new state is complete. One at the same
    // path is left for the rename to replace.
    if (!old.empty() && old != path) (void)DeleteSlot(slot);
    fs::rename(fresh, path, error);
    written = !error;
  } else {
    written = false;
  }
  if (!written) {
    fs::remove(fresh, error);
    if (callback) callback(false);
    return false;
  }
  // The old screenshot showed the old state.
  if (auto shot = SaveGameUtils::ReplaceEnding(path, ".sav", ".png")) fs::remove(*shot, error);
  _slotFilePaths[static_cast<size_t>(slot)] = path;
  // The table is stored before the callback runs, so success is reported only after the slot is
  // recorded.
  SaveFilePathToPref();
  _lastSaveSlot = slot;
  if (callback) callback(true);
  return true;
}

}  // namespace tw
