// Every text the player sees is written as a key and looked up here in the current language.
// The language comes from the device (or a stored choice), the string table from a packaged
// resource: one CSV table with a column per language, or one JSON object per language.
// A key with no text yields the key itself. Main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utility/MyCSV.h"

namespace Utility {

class MyLocalization;

enum class ELanguage : int32_t {
  NONE = 0,
  de_DE = 1,
  en_US = 2,
  es_ES = 3,
  fr_FR = 4,
  ja_JP = 5,
  ko_KR = 6,
  pt_PT = 7,
  ru_RU = 8,
  vi_VN = 9,
  zh_CN = 10,
  English = 11,
  French = 12,
  Italian = 13,
  German = 14,
  Spanish = 15,
  Br_Portuguese = 16,
  Russian = 17,
};

// The member's name: the CSV column header, and in lower case the JSON resource's name.
[[nodiscard]] std::string_view LanguageName(ELanguage language);
// None for a value that names no member.
[[nodiscard]] std::optional<ELanguage> LanguageFromInt(int32_t value);

class MyLocalizationManager {
 public:
  enum class EFormat { CSV = 0, JSON = 1 };
  enum class EMode { AUTO_DETECTION = 0, LOAD_FROM_CACHE = 1 };

  static constexpr ELanguage DEFAULT_LANGUAGE = ELanguage::English;
  static constexpr const char* kSettingsKey = "Localization";
  static constexpr const char* kTablePath = "Configs/LOCALIZATION";
  static constexpr const char* kJsonFolder = "Configs/Localization/";
  static constexpr const char* kCreditsPath = "Configs/CREDITS";
  // The contributor line the credits show only with the pixel-perfect picture.
  static constexpr const char* kPixelPerfectCredit = "\nIlse Marrow";
  static constexpr const char* kLibraryMarker = "[loc]";

  static EFormat FORMAT;
  static EMode MODE;

  [[nodiscard]] static std::string LoadKey(std::string_view key);
  [[nodiscard]] static bool CheckKey(std::string_view key);

  // Reading decides and loads the language on first use; writing stores it without loading.
  [[nodiscard]] static ELanguage Language();
  static void SetLanguage(ELanguage language);
  [[nodiscard]] static std::string LanguageCode();
  [[nodiscard]] static std::string CountryCode();
  [[nodiscard]] static int LanguageIndex();

  // Loads the table of `language` (the CSV file only once per run) and stores the choice. The
  // configured FORMAT decides which table is read; a caller's format is taken and not used.
  static void LoadLanguage(ELanguage language, EFormat /*fm*/ = EFormat::CSV);

  static void Register(MyLocalization* localization);
  static void Unregister(MyLocalization* localization);
  // Localizes every registered component again whose object is active; forgets destroyed ones.
  static void Refresh();

  // Replaces the keys that follow `prefixLoc` (five characters) in every word of `input`.
  [[nodiscard]] static std::string LocalizeKeys(std::string_view input,
                                                std::string_view prefixLoc = kLibraryMarker);
  [[nodiscard]] static std::string GetCredits();

  // Forgets the tables and the language, as at the start of a run.
  static void Reset();

 private:
  static void DecideLanguage();
  static ELanguage DetectFromDevice();
  [[nodiscard]] static const std::string* Lookup(std::string_view key);
};

}  // namespace Utility
