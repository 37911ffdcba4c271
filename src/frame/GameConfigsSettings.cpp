// GameConfigs: the persisted settings and the small helpers.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engagement/AgeGatePolicy.h"
#include "frame/GameConfigs.h"
#include "utility/MyDevice.h"
#include "utility/MySettings.h"

namespace tw {

namespace {

using Utility::MySettings::GetInt;
using Utility::MySettings::GetString;
using Utility::MySettings::SetInt;
using Utility::MySettings::SetString;

// Joins the device's data root and the folder name with no separator, so the folder must begin
// with a slash. Without a device or its data folder the root is the current directory: "/Settings"
// becomes "./Settings".
std::string DataPath(const char* folder) {
  auto* device = Utility::MyDevice::Get();
  std::string root = device && device->dataFolder ? device->dataFolder->Root().string() : ".";
  return root + folder;
}

}  // namespace

int32_t GameConfigs::indexGame() { return GetInt("indexGame", 0); }
void GameConfigs::SetIndexGame(int32_t value) { SetInt("indexGame", value); }

std::string GameConfigs::ROMLanguageCode() { return GetString("KEY_ROM_LANGUAGE_CODE", "EN"); }
void GameConfigs::SetROMLanguageCode(std::string_view value) {
  SetString("KEY_ROM_LANGUAGE_CODE", value);
}

bool GameConfigs::ConsentAccepted() { return GetInt("KEY_CONSENT_ACCEPTED", 0) == 1; }
// Accepting copies the country and age limits currently in memory into the saved settings, so the
// values under which consent was given survive a restart. The flag is written last, after the
// values that belong to it. Withdrawing consent clears only the flag and leaves the saved country
// and limits in place.
void GameConfigs::SetConsentAccepted(bool value) {
  if (value) {
    SetSavedCountryType(eCountryType);
    SetSavedCountryCode(countryCode);
    SetSavedLimitOverAge(userAgeGateOverAge);
    SetSavedLimitUnderAge(userAgeGateUnderage);
  }
  SetInt("KEY_CONSENT_ACCEPTED", value ? 1 : 0);
}

// Stored inverted: 0 means the generic ads.
bool GameConfigs::IsAdTypeGeneric() { return GetInt("KEY_AD_TYPE_SELECTION", 0) == 0; }
void GameConfigs::SetIsAdTypeGeneric(bool value) { SetInt("KEY_AD_TYPE_SELECTION", value ? 0 : 1); }

// A missing entry reads as 1, so a fresh install counts as a first launch until
// SetFirstLaunch(false) stores 0.
bool GameConfigs::FirstLaunch() { return GetInt("key_age_avaliable", 1) == 1; }
void GameConfigs::SetFirstLaunch(bool value) { SetInt("key_age_avaliable", value ? 1 : 0); }

std::string GameConfigs::SavedCountryCode() { return GetString("KEY_SAVED_COUNTRY_CODE", ""); }
void GameConfigs::SetSavedCountryCode(std::string_view value) {
  SetString("KEY_SAVED_COUNTRY_CODE", value);
}

// The enumerator's number is what is stored, so renumbering the enum would change the meaning of
// settings already saved. With nothing saved the value is 1.
GameConfigs::TYPE_COUNTRY_INDEX GameConfigs::SavedCountryType() {
  return static_cast<TYPE_COUNTRY_INDEX>(GetInt("KEY_SAVED_COUNTRY_TYPE", 1));
}
void GameConfigs::SetSavedCountryType(TYPE_COUNTRY_INDEX value) {
  SetInt("KEY_SAVED_COUNTRY_TYPE", static_cast<int32_t>(value));
}

int32_t GameConfigs::SavedLimitUnderAge() { return GetInt("KEY_SAVED_LIMIT_UNDER_AGE", 0); }
void GameConfigs::SetSavedLimitUnderAge(int32_t value) {
  SetInt("KEY_SAVED_LIMIT_UNDER_AGE", value);
}
int32_t GameConfigs::SavedLimitOverAge() { return GetInt("KEY_SAVED_LIMIT_OVER_AGE", 0); }
void GameConfigs::SetSavedLimitOverAge(int32_t value) { SetInt("KEY_SAVED_LIMIT_OVER_AGE", value); }

int32_t GameConfigs::LegalReferenceVersion() { return GetInt("KEY_LEGAL_REFERENCE_VERSION", 1); }
void GameConfigs::SetLegalReferenceVersion(int32_t value) {
  SetInt("KEY_LEGAL_REFERENCE_VERSION", value);
}
bool GameConfigs::LegalReferenceUpdated() { return GetInt("KEY_LEGAL_REFERENCE_UPDATED", 0) == 1; }
void GameConfigs::SetLegalReferenceUpdated(bool value) {
  SetInt("KEY_LEGAL_REFERENCE_UPDATED", value ? 1 : 0);
}

// The default of -1 can't equal CountryReferenceVersion(), which never reads below 2, so an unset
// value always differs from the current one.
int32_t GameConfigs::LastCountryReferenceVersion() {
  return GetInt("KEY_LAST_COUNTRY_REFERENCE_VERSION", -1);
}
void GameConfigs::SetLastCountryReferenceVersion(int32_t value) {
  SetInt("KEY_LAST_COUNTRY_REFERENCE_VERSION", value);
}

// Reading can also write: a stored 0 or 1 is raised to 2 in the settings before being returned. A
// later SetCountryReferenceVersion(1) therefore reads back as 2, while a stored 3 is left alone.
int32_t GameConfigs::CountryReferenceVersion() {
  if (GetInt("KEY_COUNTRY_REFERENCE_VERSION", 2) <= 1) SetInt("KEY_COUNTRY_REFERENCE_VERSION", 2);
  return GetInt("KEY_COUNTRY_REFERENCE_VERSION", 2);
}
void GameConfigs::SetCountryReferenceVersion(int32_t value) {
  SetInt("KEY_COUNTRY_REFERENCE_VERSION", value);
}

bool GameConfigs::CountryRefenrenceUpdated() {
  return GetInt("KEY_COUNTRY_REFERENCE_UPDATED", 0) == 1;
}
void GameConfigs::SetCountryRefenrenceUpdated(bool value) {
  SetInt("KEY_COUNTRY_REFERENCE_UPDATED", value ? 1 : 0);
}

std::string GameConfigs::SETTING_PATH() { return DataPath("/Settings"); }
std::string GameConfigs::DOWNLOAD_PATH() { return DataPath("/Downloads"); }

// The age rule comes first, so consent can't enable notifications for an underage player. An age
// that was never saved goes to the policy as -1.
bool GameConfigs::CanPushNotify() {
  if (AgeGatePolicy::AgeTypeOf(GetInt(KEY_USER_AGE, -1)) == TYPE_AGE::underage) return false;
  return ConsentAccepted();
}

// The code is matched without regard to case, and an unknown code falls back to English. "ES"
// becomes "es" and gives "Español ", or "ESPAÑOL " with toUpper; the trailing space in the table
// is part of the result.
std::string GameConfigs::GetLanguage(std::string_view languageCode, bool toUpper) {
  std::string code(languageCode);
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"en", "English"},  {"es", "Español "}, {"eu", "European"}, {"fr", "Français"},
      {"de", "Deutsch "}, {"jp", "Japanese"}, {"??", "????"}};
  std::string name = "English";
  for (const auto& [c, n] : kNames)
    if (code == c) name = n;
  if (!toUpper) return name;
  // Upper case of the names above: ASCII, and the two accented letters they hold.
  std::string upper;
  for (size_t i = 0; i < name.size(); ++i) {
    // In UTF-8 each of these letters takes two bytes, which toupper can't convert one at a time.
    // The pair is compared and replaced whole, and the extra step of i skips its second byte. A
    // new name with another accented letter needs its own branch here.
    if (name.compare(i, 2, "ñ") == 0) {
      upper += "Ñ";
      ++i;
    } else if (name.compare(i, 2, "ç") == 0) {
      upper += "Ç";
      ++i;
    } else {
      upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(name[i]))));
    }
  }
  return upper;
}

// The screen diagonal in inches: the pixel diagonal divided by the dots per inch. 1920 by 1080 at
// 96 dpi gives about 2203 / 96, or 22.9. A screen that reports no positive dpi is taken as 96,
// which also avoids dividing by zero; no screen at all gives 0.
float GameConfigs::GetScreenSize() {
  auto* device = Utility::MyDevice::Get();
  if (!device || !device->screen) return 0;
  const auto& screen = *device->screen;
  float dpi = screen.Dpi() > 0 ? screen.Dpi() : 96.0f;
  float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
  return std::sqrt(w * w + h * h) / dpi;
}

// Pads a single digit with a zero: 7 gives "07", while 10 and above are left as they are.
std::string GameConfigs::Fill2Digits(int32_t digit) {
  return digit > 9 ? std::to_string(digit) : "0" + std::to_string(digit);
}

// Counts the top-level keys that contain the keyword anywhere in their name; nested objects aren't
// searched. With keys "ad_1", "ad_2" and "size", the keyword "ad_" gives 2. An empty keyword
// matches every key.
int32_t GameConfigs::FindKeyOccurence(std::string_view keyword,
                                      const nlohmann::ordered_json& document) {
  if (!document.is_object()) return 0;
  int32_t count = 0;
  for (const auto& item : document.items())
    if (item.key().find(keyword) != std::string::npos) ++count;
  return count;
}

}  // namespace tw
