/*
 * Maps slot numbers to state files and to settings entries. File access goes through GetSlotPath,
 * which clamps the number and puts it under the cached RootPath, while metadata goes to Prefs
 * under a prefix plus the number as given. The two halves are independent: deleting, moving or
 * copying a file leaves the metadata alone, so a caller that wants both changed must do both.
 * StoredTime joins them by falling back on the file's own time. For an under-age player the folder
 * copy must run before RootPath is first used, because an existing target folder counts as a
 * finished copy.
 */
#include "emulation/GameSave.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "backend/AccountManager.h"
#include "emulation/CindralManager.h"
#include "emulation/Prefs.h"
#include "engine/core/Runtime.h"
#include "frame/GameConfigs.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyUtilities.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

std::string Key(const char* prefix, int32_t slot) { return prefix + std::to_string(slot); }
// The whole text must be used up: "07" gives 7, while "7 " and an empty text fail.
bool ParseNumber(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

GameSave* GameSave::Instance() {
  AccountManager* account = AccountManager::instance();
  return account ? &account->GameSaveManager() : nullptr;
}

// With three slots, 5 becomes 2 and -4 becomes -1, so slot paths run from -1.sav to 2.sav.
int32_t GameSave::Clamp(int32_t slot) { return std::clamp(slot, -1, totalSlot() - 1); }

// Falls back on the working directory when there is no device or no data folder.
std::string GameSave::DataRoot() {
  auto* device = Utility::MyDevice::Get();
  return device && device->dataFolder ? device->dataFolder->Root().string() : ".";
}

// The age type is read only while mRootPath is empty, so a later change has no effect until
// ForgetRootPath. When the folder cannot be created, the failure is logged and the path is kept
// all the same.
std::string GameSave::RootPath() {
  if (!mRootPath.empty()) return mRootPath;
  bool underage = AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage;
  mRootPath = DataRoot() + "/" + (underage ? "Save_Underage" : "Save") + "/";
  std::error_code error;
  fs::create_directories(mRootPath, error);
  if (error)
    platform::Log(platform::LogLevel::Error, "SAVELOAD",
                  "cannot create " + mRootPath + ": " + error.message());
  return mRootPath;
}

int32_t GameSave::CountSave() {
  int32_t first = GameConfigs::indexGame() * totalSlot();
  int32_t count = 0;
  for (int32_t slot = first; slot < first + totalSlot(); ++slot) count += IsExist(slot) ? 1 : 0;
  return count;
}

std::string GameSave::CurrentSaveLanguage() { return GameConfigs::ROMLanguageCode(); }
void GameSave::SetCurrentSaveLanguage(const std::string& language) {
  GameConfigs::SetROMLanguageCode(language);
}

// An empty file counts as no save. The error must be tested as well, because a failing file_size
// returns the largest value, not zero.
bool GameSave::IsExist(int32_t slot) {
  std::error_code error;
  auto size = fs::file_size(GetSlotPath(slot), error);
  return !error && size > 0;
}

std::string GameSave::GetSlotPath(int32_t slot) {
  return RootPath() + std::to_string(Clamp(slot)) + ".sav";
}

std::string GameSave::GetBramSlotPath() { return RootPath() + "Bram.sav"; }

// The empty text also stands for a file that exists but could not be hashed.
std::string GameSave::GetSlotChecksum(int32_t slot) {
  if (!IsExist(slot)) return "";
  return Utility::MyUtilities::HashMD5Hex(GetSlotPath(slot)).value_or("");
}

void GameSave::SetSlotModifyTime(int32_t slot, int64_t milliseconds) {
  Prefs::SetString(Key("Save_Savetime_", slot), std::to_string(milliseconds));
  // Called after the time is stored, because the listening dialog reads it back through
  // GetSlotModifyTime.
  if (OnSaveUpdateTimeChanged) OnSaveUpdateTimeChanged();
}

// Checks the shape, then the numbers, then the calendar, and stores only when all have passed. For
// example, 02/01/1970 00:00:01 is one day and one second after the epoch, so 86401000 is stored.
platform::Status GameSave::SetSlotModifyTime(int32_t slot, const std::string& text) {
  // dd/MM/yyyy HH:mm:ss
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  std::string_view t(text);
  bool shaped =
      t.size() == 19 && t[2] == '/' && t[5] == '/' && t[10] == ' ' && t[13] == ':' && t[16] == ':';
  if (!shaped || !ParseNumber(t.substr(0, 2), day) || !ParseNumber(t.substr(3, 2), month) ||
      !ParseNumber(t.substr(6, 4), year) || !ParseNumber(t.substr(11, 2), hour) ||
      !ParseNumber(t.substr(14, 2), minute) || !ParseNumber(t.substr(17, 2), second))
    return platform::Fail("not a time of the form dd/MM/yyyy HH:mm:ss: " + text);
  using namespace std::chrono;
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // date.ok() knows month lengths and leap years, so 30/02 is refused. A second of 60 is refused
  // too.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59)
    return platform::Fail("no such time: " + text);
  auto instant = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
  SetSlotModifyTime(slot, duration_cast<milliseconds>(instant.time_since_epoch()).count());
  return {};
}

// The text "0" means that no time is stored, and a text that is not wholly a number is treated the
// same way; both lead to the file's write time.
int64_t GameSave::StoredTime(const std::string& key, int32_t slot) {
  std::string text = Prefs::GetString(key, "0");
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text != "0" && error == std::errc() && end == text.data() + text.size()) return value;
  // No time stored: the file's own.
  std::error_code fileError;
  auto written = fs::last_write_time(GetSlotPath(slot), fileError);
  // With neither a stored time nor a readable file the result is this fixed value, which sorts
  // before every time since 1970.
  if (fileError) return kNoFileTime;
  auto instant = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

int64_t GameSave::GetSlotModifyTime(int32_t slot) {
  return StoredTime(Key("Save_Savetime_", slot), slot);
}

void GameSave::SetSlotLanguage(int32_t slot, const std::string& language) {
  if (language.empty()) {
    platform::Log(platform::LogLevel::Error, "SAVELOAD",
                  "[SAVELOAD] | [GameSave] Field SetSlotLanguage is NullOrEmpty, will use default "
                  "English(EN) - slotIndex: " +
                      std::to_string(slot));
    Prefs::SetString(Key("Save_Language_", slot), "EN");
    return;
  }
  Prefs::SetString(Key("Save_Language_", slot), language);
}

std::string GameSave::GetSlotLanguage(int32_t slot) {
  return Prefs::GetString(Key("Save_Language_", slot), "EN");
}

void GameSave::SetSlotCheatStatus(int32_t slot, const std::string& status) {
  Prefs::SetString(Key("Save_Cheat_", slot), status);
}

// Case does not matter, so "True" and "true" both count; any other text, or none, means false.
bool GameSave::GetSlotCheatStatus(int32_t slot) {
  std::string text = Prefs::GetString(Key("Save_Cheat_", slot), "false");
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true";
}

void GameSave::SetSlotPlaytime(int32_t slot, int32_t minutes) {
  Prefs::SetInt(Key("Save_Playtime_", slot), minutes);
}
int32_t GameSave::GetSlotPlaytime(int32_t slot) {
  return Prefs::GetInt(Key("Save_Playtime_", slot), 0);
}

void GameSave::SetLastCloudSaveTimeOfSlot(int32_t slot, int64_t milliseconds) {
  Prefs::SetString(Key(key_last_cloud_save_time, slot), std::to_string(milliseconds));
}
// Shares the fallback of StoredTime: a slot with no cloud time stored reports its file's write
// time.
int64_t GameSave::GetLastCloudSaveTimeOfslot(int32_t slot) {
  return StoredTime(Key(key_last_cloud_save_time, slot), slot);
}

// The driver is looked up when the reference is empty and then kept for later saves. Without one
// the callback gets false before this method returns, so a caller must be ready for it to run
// during the call.
bool GameSave::Save(int32_t slot, const SaveStateCompleted& callback) {
  std::string path = GetSlotPath(slot);
  if (!mCindralManager && engine::Runtime::Exists())
    mCindralManager = engine::Runtime::Get().scenes().FindObjectOfType<CindralManager>();
  if (CindralManager* driver = mCindralManager.get())
    driver->SaveGame(path, callback);
  else if (callback)
    callback(false);
  return true;
}

platform::Status GameSave::Delete(int32_t slot) {
  std::error_code error;
  // Removing a file that is not there sets no error, so deleting an empty slot succeeds.
  fs::remove(GetSlotPath(slot), error);
  if (error)
    return platform::Fail("cannot delete slot " + std::to_string(slot) + ": " + error.message());
  return {};
}

platform::Status GameSave::Move(int32_t from, int32_t to) {
  std::string source = GetSlotPath(from), target = GetSlotPath(to);
  // Compared after clamping, so two different numbers that lead to the same file also end here, as
  // a success with nothing done.
  if (source == target) return {};
  if (!IsExist(from)) return platform::Fail("slot " + std::to_string(from) + " holds no save");
  // A rename within the folder replaces the target in one step.
  std::error_code error;
  fs::rename(source, target, error);
  if (error) return platform::Fail("cannot move the save: " + error.message());
  return {};
}

platform::Status GameSave::Copy(int32_t from, int32_t to) {
  std::string source = GetSlotPath(from), target = GetSlotPath(to);
  if (source == target) return {};
  if (!IsExist(from)) return platform::Fail("slot " + std::to_string(from) + " holds no save");
  // The source is read completely before the target is touched, so a failed read leaves the target
  // slot as it was.
  auto bytes = platform::ReadWholeFile(source);
  if (!bytes) return bytes.status();
  return platform::WriteFileAtomic(target, *bytes);
}

void GameSave::CopyFolderSaveToSaveUnderage() {
  if (AccountManager::AgeType() != GameConfigs::TYPE_AGE::underage) return;
  if (auto status = CopyFolderSaveToSaveUnderAge(); !status)
    platform::Log(platform::LogLevel::Error, "SAVELOAD", status.error());
}

platform::Status GameSave::CopyFolderSaveToSaveUnderAge() {
  fs::path source = DataRoot() + "/Save/";
  fs::path target = DataRoot() + "/Save_Underage";
  fs::path staging = DataRoot() + "/Save_Underage.partial";
  std::error_code error;
  // An existing target means the copy was finished earlier, and no source means there is nothing
  // to copy; both are a success. RootPath creates the same target folder for an under-age player,
  // hence the required order.
  if (!fs::is_directory(source, error) || fs::exists(target, error)) return {};
  // What a cut-short copy left is made again from the start.
  fs::remove_all(staging, error);
  fs::create_directories(staging, error);
  if (error) return platform::Fail("cannot make " + staging.string() + ": " + error.message());
  for (const auto& entry : fs::directory_iterator(source, error)) {
    // Only files directly in the folder are copied; subfolders are passed over.
    if (!entry.is_regular_file()) continue;
    auto bytes = platform::ReadWholeFile(entry.path());
    if (!bytes) return bytes.status();
    if (auto written = platform::WriteFileAtomic(staging / entry.path().filename(), *bytes);
        !written)
      return written;
  }
  // A folder that cannot be opened gives a loop with no rounds, so the error is tested before the
  // rename, which would otherwise turn an empty staging folder into a finished copy.
  if (error) return platform::Fail("cannot read " + source.string() + ": " + error.message());
  fs::rename(staging, target, error);
  if (error) return platform::Fail("cannot finish the under-age copy: " + error.message());
  return {};
}

}  // namespace tw
