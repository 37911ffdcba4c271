/*
 * Turns text keys into text of the current language, which is kept with its table in one
 * process-wide State. LoadKey and CheckKey go through Lookup, which on first use calls
 * DecideLanguage; that picks a language from the device or the settings and hands it to
 * LoadLanguage, which fills the CSV or JSON table and stores the choice. LocalizeKeys applies the
 * same lookup to marked words of a longer text. On a language change LoadLanguage must run before
 * Refresh, which only makes registered controls look their keys up again.
 */
#include "utility/MyLocalizationManager.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "platform/Log.h"
#include "utility/CountryDetectorAndroid.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalization.h"
#include "utility/MySettings.h"
#include "utility/MyUtilities.h"
#include "utility/ParseJson.h"

namespace Utility {

namespace {

// Indexed by the enum's value, so the order must match ELanguage: Br_Portuguese is 16 in both. A
// new member needs its name at the same position.
constexpr std::array<std::string_view, 18> kNames = {
    "NONE",   "de_DE",   "en_US",  "es_ES",   "fr_FR",         "ja_JP",
    "ko_KR",  "pt_PT",   "ru_RU",  "vi_VN",   "zh_CN",         "English",
    "French", "Italian", "German", "Spanish", "Br_Portuguese", "Russian"};

struct State {
  // NONE means not decided yet and makes the next lookup decide.
  ELanguage languageType = ELanguage::NONE;
  // The table's first row, searched for the language's name; the position found there becomes
  // languageIndex.
  std::vector<std::string> languageKeys;
  int languageIndex = 0;
  // Set only by DetectFromDevice.
  std::optional<std::string> languageCode;
  bool csvRead = false;
  MyCSV::NamedRows dictionaryCSV;
  nlohmann::ordered_json dictionaryJSON = nlohmann::ordered_json::object();
  std::string jsonText;  // the looked-up value of the last JSON hit
};

State& S() {
  static State state;
  return state;
}

void Warn(const std::string& text) {
  tw::platform::Log(tw::platform::LogLevel::Warning, "Localization", text);
}

// None when there is no device, no resource reader or no such resource; callers treat these cases
// alike.
std::optional<std::string> ReadResource(std::string_view path) {
  auto* device = MyDevice::Get();
  if (!device || !device->resources) return std::nullopt;
  auto bytes = device->resources->Read(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

MyLocalizationManager::EFormat MyLocalizationManager::FORMAT = EFormat::CSV;
MyLocalizationManager::EMode MyLocalizationManager::MODE = EMode::AUTO_DETECTION;

std::string_view LanguageName(ELanguage language) {
  auto index = static_cast<size_t>(language);
  return index < kNames.size() ? kNames[index] : "NONE";
}

std::optional<ELanguage> LanguageFromInt(int32_t value) {
  if (value < 0 || value >= static_cast<int32_t>(kNames.size())) return std::nullopt;
  return static_cast<ELanguage>(value);
}

// The code must match exactly: "pt" gives Br_Portuguese, while "ja" or anything else not listed
// gives English with the code "en". Each path sets languageCode, which LanguageCode relies on.
ELanguage MyLocalizationManager::DetectFromDevice() {
  auto* device = MyDevice::Get();
  std::string system = device && device->locale ? device->locale->Language() : "en";
  struct Mapping {
    std::string_view code;
    ELanguage language;
  };
  static constexpr std::array<Mapping, 6> kMappings = {{{"fr", ELanguage::French},
                                                        {"de", ELanguage::German},
                                                        {"it", ELanguage::Italian},
                                                        {"pt", ELanguage::Br_Portuguese},
                                                        {"ru", ELanguage::Russian},
                                                        {"es", ELanguage::Spanish}}};
  for (const auto& m : kMappings) {
    if (system == m.code) {
      S().languageCode = std::string(m.code);
      return m.language;
    }
  }
  S().languageCode = "en";
  return ELanguage::English;
}

void MyLocalizationManager::DecideLanguage() {
  ELanguage language = DEFAULT_LANGUAGE;
  if (MODE == EMode::AUTO_DETECTION) {
    language = DetectFromDevice();
  } else {
    int32_t stored = MySettings::GetInt(kSettingsKey, -1);
    auto known = LanguageFromInt(stored);
    // Zero is NONE and would leave the language undecided, so it is refused along with unknown
    // values: 12 gives French, while -1, 0 and 18 give English.
    language = stored > 0 && known ? *known : ELanguage::English;
  }
  S().languageType = language;
  LoadLanguage(language);
}

void MyLocalizationManager::LoadLanguage(ELanguage language, EFormat /*fm*/) {
  State& s = S();
  if (FORMAT == EFormat::CSV) {
    if (!s.csvRead) {
      // Set before the read, so a missing file is warned about once and not tried again until
      // Reset.
      s.csvRead = true;
      auto text = ReadResource(kTablePath);
      if (!text) {
        Warn(std::string("could not find file ") + kTablePath);
      } else {
        s.dictionaryCSV = MyCSV::DeserializeByRowAndRowName(*text, false, ',', '"', "\\n");
        if (!s.dictionaryCSV.keys.empty())
          s.languageKeys = *s.dictionaryCSV.Find(s.dictionaryCSV.keys.front());
      }
    }
    auto name = LanguageName(language);
    auto found = std::find(s.languageKeys.begin(), s.languageKeys.end(), name);
    // A language without a column leaves the index as it was.
    if (found != s.languageKeys.end())
      s.languageIndex = static_cast<int>(found - s.languageKeys.begin());
  } else {
    // Emptied first, so after a failed load the keys themselves show instead of the previous
    // language's text.
    s.dictionaryJSON = nlohmann::ordered_json::object();
    std::string name(LanguageName(language));
    // Br_Portuguese, for example, is read from "Configs/Localization/br_portuguese".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto text = ReadResource(kJsonFolder + name);
    if (!text) {
      Warn("could not find file " + std::string(kJsonFolder) + name);
    } else if (auto parsed = ParseJson(*text); !parsed) {
      Warn("string table " + name + " is not JSON: " + parsed.error());
    } else if (parsed->is_object()) {
      s.dictionaryJSON = std::move(*parsed);
    } else {
      Warn("string table " + name + " is not a JSON object");
    }
    s.languageIndex = 0;
  }
  s.languageType = language;
  MySettings::SetInt(kSettingsKey, static_cast<int32_t>(language));
}

// The result points into the CSV table or, for JSON, at jsonText, which the next JSON hit
// overwrites; copy it before another lookup, as LoadKey does. A JSON null counts as no text, and a
// value that is not a string is given as its JSON form, so 5 becomes "5".
const std::string* MyLocalizationManager::Lookup(std::string_view key) {
  State& s = S();
  if (s.languageType == ELanguage::NONE) DecideLanguage();
  if (FORMAT == EFormat::CSV) {
    const auto* row = s.dictionaryCSV.Find(std::string(key));
    // A row may have fewer cells than the header, so the index is checked against this row.
    if (row && s.languageIndex >= 0 && static_cast<size_t>(s.languageIndex) < row->size())
      return &(*row)[static_cast<size_t>(s.languageIndex)];
    return nullptr;
  }
  auto it = s.dictionaryJSON.find(std::string(key));
  if (it == s.dictionaryJSON.end() || it->is_null()) return nullptr;
  s.jsonText = it->is_string() ? it->get<std::string>() : it->dump();
  return &s.jsonText;
}

std::string MyLocalizationManager::LoadKey(std::string_view key) {
  const std::string* text = Lookup(key);
  return text ? *text : std::string(key);
}

bool MyLocalizationManager::CheckKey(std::string_view key) { return Lookup(key) != nullptr; }

ELanguage MyLocalizationManager::Language() {
  if (S().languageType == ELanguage::NONE) DecideLanguage();
  return S().languageType;
}

// The table and the column index stay as they are, so lookups keep giving the old texts until
// LoadLanguage runs.
void MyLocalizationManager::SetLanguage(ELanguage language) {
  S().languageType = language;
  MySettings::SetInt(kSettingsKey, static_cast<int32_t>(language));
}

std::string MyLocalizationManager::LanguageCode() {
  // With LOAD_FROM_CACHE no detection may have run yet; the first call then also loads and stores
  // the device's language as the current one.
  if (!S().languageCode) LoadLanguage(DetectFromDevice());
  return *S().languageCode;
}

std::string MyLocalizationManager::CountryCode() {
  return CountryDetectorAndroid::GetCountryCode();
}

int MyLocalizationManager::LanguageIndex() { return S().languageIndex; }

// Splits at blanks and puts a blank after each word, so the result ends with one more than the
// input. "Hi [loc]NAME," drops the marker, looks up NAME and keeps the comma. Only the first
// marker in a word is handled.
std::string MyLocalizationManager::LocalizeKeys(std::string_view input,
                                                std::string_view prefixLoc) {
  std::string result;
  if (prefixLoc.empty()) prefixLoc = kLibraryMarker;
  size_t start = 0;
  while (true) {
    size_t blank = input.find(' ', start);
    std::string word(input.substr(start, blank == std::string_view::npos ? blank : blank - start));
    size_t p = word.find(prefixLoc);
    if (p != std::string::npos) {
      word.erase(p, prefixLoc.size());
      size_t c = word.find("</color>");
      std::string key;
      // The key ends at a closing color tag: "<color=red>[loc]NAME</color>" becomes
      // "<color=red>NAME</color>" with p 11 and c 15, which leaves the four characters NAME.
      if (c != std::string::npos && c > p) {
        key = word.substr(p, c - p);
      } else if (!word.empty() && (word.back() == ',' || word.back() == '.') &&
                 word.size() - 1 > p) {
        key = word.substr(p, word.size() - 1 - p);
      } else {
        key = word.substr(p);
      }
      // A marker with nothing behind it gives no key; the word is kept without the marker.
      if (!key.empty()) word = MyUtilities::ReplaceAll(word, key, LoadKey(key));
    }
    result += word;
    result.push_back(' ');
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return result;
}

std::string MyLocalizationManager::GetCredits() {
  std::string credits = ReadResource(kCreditsPath).value_or("");
  // The picture filter keeps this choice under "KEY_PIXEL_PERFECT".
  bool pixelPerfect = MySettings::GetInt("KEY_PIXEL_PERFECT", 0) == 1;
  if (pixelPerfect) return credits;
  const std::string_view line = kPixelPerfectCredit;
  // The credit begins with its line break, so no empty line is left behind. The search resumes at
  // the same position because the following text has moved up to it.
  for (size_t at = credits.find(line); at != std::string::npos; at = credits.find(line, at))
    credits.erase(at, line.size());
  return credits;
}

// The registered controls and the stored setting are kept; the next lookup decides the language
// and reads its table again.
void MyLocalizationManager::Reset() { S() = State{}; }

// The registered text controls that localize themselves.
namespace {
std::vector<tw::engine::Ref<MyLocalization>>& mListLocalization() {
  static std::vector<tw::engine::Ref<MyLocalization>> list;
  return list;
}
}  // namespace

void MyLocalizationManager::Register(MyLocalization* localization) {
  if (localization) mListLocalization().emplace_back(localization);
}

// Removes each entry of that component, since Register does not look for duplicates.
void MyLocalizationManager::Unregister(MyLocalization* localization) {
  std::erase_if(mListLocalization(),
                [localization](const auto& ref) { return ref.get() == localization; });
}

void MyLocalizationManager::Refresh() {
  auto& list = mListLocalization();
  // Runs from the end, so erasing an entry shifts only those already visited.
  for (size_t i = list.size(); i-- > 0;) {
    MyLocalization* localization = list[i].get();
    if (!localization) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Inactive objects can be skipped because OnEnable localizes them when they come back.
    if (localization->object().activeInHierarchy()) localization->Localize();
  }
}

}  // namespace Utility
