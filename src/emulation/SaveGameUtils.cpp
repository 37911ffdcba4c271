/*
 * Builds the save folder layout and wraps file system calls. Paths grow step by step from SaveDir
 * through the game folder and the slot folder to the file: with root "/data", slot 3 gives
 * "/data/save/ombrisk/3/3.sav". File queries use error codes, so a missing file yields 0, false or
 * no value instead of an exception. The string array pair turns a list into newline-separated text
 * and back, which SaveManager uses for its slot table.
 */
#include "emulation/SaveGameUtils.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "utility/MyDevice.h"

namespace tw {

namespace fs = std::filesystem;
using Utility::MyTime;

namespace {

std::optional<MyTime::DateTime> ToDateTime(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  // The cast drops anything finer than a millisecond.
  return std::chrono::time_point_cast<std::chrono::milliseconds>(system);
}

}  // namespace

const std::string& SaveGameUtils::SaveDir() {
  // Worked out once. If the device has no data folder at the first call, "." stays the root for
  // the rest of the run.
  static const std::string dir = [] {
    auto* device = Utility::MyDevice::Get();
    const std::string root =
        device && device->dataFolder ? device->dataFolder->Root().string() : std::string(".");
    return root + "/save/";
  }();
  return dir;
}

int64_t SaveGameUtils::GetFileSize(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // An empty file also gives 0, so this value alone does not show that a file is missing.
  return error ? 0 : static_cast<int64_t>(size);
}

bool SaveGameUtils::IsFileExist(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::optional<MyTime::DateTime> SaveGameUtils::GetFileCreateDate(const std::string& path) {
  return GetFileModifyDate(path);
}

std::optional<MyTime::DateTime> SaveGameUtils::GetFileModifyDate(const std::string& path) {
  std::error_code error;
  const auto time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return ToDateTime(time);
}

bool SaveGameUtils::DeleteFile(const std::string& path) {
  // The regular-file test also keeps fs::remove away from folders, since it would delete an empty
  // one.
  if (!IsFileExist(path)) return false;
  std::error_code error;
  return fs::remove(path, error) && !error;
}

// Empty entries keep their place: {"a", "", "c"} becomes "a\n\nc". Nothing is escaped, so an entry
// must not contain a newline or it would come back as two.
std::string SaveGameUtils::StringArraySerialize(const std::vector<std::string>& texts) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) out += '\n';
    out += texts[i];
  }
  return out;
}

// Gives one entry more than there are newlines, so "a\n\nc" yields three and a trailing newline
// yields a last empty entry. Empty text yields one empty string, not an empty list.
std::vector<std::string> SaveGameUtils::StringArrayDeserialize(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    out.emplace_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string SaveGameUtils::GetGameNameForRomIndex(RomIndex rom) {
  return rom == RomIndex::Ombrisk ? "ombrisk" : "";
}

std::string SaveGameUtils::GetRomPath(RomIndex rom) {
  return SaveDir() + GetGameNameForRomIndex(rom);
}

std::string SaveGameUtils::GetSlotDirectoryPath(RomIndex rom, int32_t slot) {
  return GetRomPath(rom) + "/" + std::to_string(slot);
}

void SaveGameUtils::CreateSlotDirectory(RomIndex rom, int32_t slot) {
  std::error_code error;
  // The error is dropped; a folder that could not be made shows up only when a file is written
  // into it.
  fs::create_directories(GetSlotDirectoryPath(rom, slot), error);
}

namespace {
std::string WithSav(const std::string& fileName) {
  // "3" becomes "3.sav", while a name with ".sav" anywhere in it is left alone.
  return fileName.find(".sav") != std::string::npos ? fileName : fileName + ".sav";
}
}  // namespace

std::string SaveGameUtils::GetFullFilePath(const std::string& fileName, RomIndex rom) {
  return GetRomPath(rom) + "/" + WithSav(fileName);
}

std::string SaveGameUtils::GetFullFilePath(const std::string& fileName, RomIndex rom,
                                           int32_t slot) {
  return GetSlotDirectoryPath(rom, slot) + "/" + WithSav(fileName);
}

std::vector<std::string> SaveGameUtils::GetSaveFilesPath(RomIndex rom) {
  std::vector<std::string> out;
  std::error_code error;
  const fs::path folder = GetRomPath(rom);
  fs::create_directories(folder, error);
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ".sav")
      out.push_back(entry.path().string());
  // Directory order is unspecified, hence the sort. It compares text, so "10.sav" comes before
  // "2.sav".
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> SaveGameUtils::ReplaceEnding(const std::string& path,
                                                        std::string_view from,
                                                        std::string_view to) {
  const size_t slash = path.find_last_of('/');
  const std::string_view name =
      std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  // The name must be longer than the ending: "3.sav" becomes "3.png", but a bare ".sav" gives
  // none. The size test also keeps the subtraction from wrapping below zero.
  if (name.size() <= from.size() || name.substr(name.size() - from.size()) != from)
    return std::nullopt;
  return path.substr(0, path.size() - from.size()) + std::string(to);
}

}  // namespace tw
