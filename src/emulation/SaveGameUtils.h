// Path and file helpers of the save stores: file sizes and dates, and the folder layout of the
// second, older slot store (persistent data folder + "/save/ombrisk/<slot>/<slot>.sav", with its
// screenshot beside it as ".png"). Main thread only; SaveDir is fixed on first use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utility/MyTime.h"

namespace tw {

class SaveGameUtils {
 public:
  enum class RomIndex : int32_t { Ombrisk = 0 };

  // The persistent data folder + "/save/".
  [[nodiscard]] static const std::string& SaveDir();

  // The file's length in bytes; 0 for a file that cannot be read.
  [[nodiscard]] static int64_t GetFileSize(const std::string& path);
  [[nodiscard]] static bool IsFileExist(const std::string& path);
  // The creation and last-write times; none for a missing file. The standard library reads no
  // creation time, so the last write stands for it: the store writes each file once, whole.
  [[nodiscard]] static std::optional<Utility::MyTime::DateTime> GetFileCreateDate(
      const std::string& path);
  [[nodiscard]] static std::optional<Utility::MyTime::DateTime> GetFileModifyDate(
      const std::string& path);
  // False when the file does not exist or cannot be removed.
  static bool DeleteFile(const std::string& path);

  [[nodiscard]] static std::string StringArraySerialize(const std::vector<std::string>& texts);
  [[nodiscard]] static std::vector<std::string> StringArrayDeserialize(std::string_view text);

  [[nodiscard]] static std::string GetGameNameForRomIndex(RomIndex rom);
  [[nodiscard]] static std::string GetRomPath(RomIndex rom);
  [[nodiscard]] static std::string GetSlotDirectoryPath(RomIndex rom, int32_t slot);
  static void CreateSlotDirectory(RomIndex rom, int32_t slot);
  [[nodiscard]] static std::string GetFullFilePath(const std::string& fileName, RomIndex rom);
  [[nodiscard]] static std::string GetFullFilePath(const std::string& fileName, RomIndex rom,
                                                   int32_t slot);
  // Makes the game folder when missing; the "*.sav" files directly in it, sorted.
  [[nodiscard]] static std::vector<std::string> GetSaveFilesPath(RomIndex rom);
  static void SaveGameAtIndex(RomIndex /*rom*/, const std::vector<uint8_t>& /*data*/) {}

  // The path with the file name's ending `from` replaced by `to`; the folders above it are kept
  // as they are. None when the name does not end with `from`.
  [[nodiscard]] static std::optional<std::string> ReplaceEnding(const std::string& path,
                                                                std::string_view from,
                                                                std::string_view to);
};

}  // namespace tw
