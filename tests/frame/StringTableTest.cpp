// The packaged string table and country document, read from the built resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "frame/GameConfigs.h"
#include "platform/desktop/AssetResources.h"
#include "utility/FakeDevice.h"
#include "utility/MyCSV.h"
#include "utility/MyLocalizationManager.h"

namespace {

using Utility::ELanguage;
using Utility::MyLocalizationManager;

// Gives an empty string both when no assets folder is found and when the file cannot be read, so
// callers assert that the text is not empty before they parse it.
std::string ReadAsset(const char* path) {
  auto root = tw::platform::desktop::FindAssetsFolder(std::nullopt);
  if (!root) return {};
  tw::platform::desktop::AssetResources resources(*root);
  auto bytes = resources.Read(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

TEST(StringTable, EveryKeyHasATextInEverySupportedLanguage) {
  std::string text = ReadAsset("Configs/LOCALIZATION");
  ASSERT_FALSE(text.empty());
  // The last argument is the two characters backslash and n, not a line break.
  auto table = Utility::MyCSV::DeserializeByRowAndRowName(text, false, ',', '"', "\\n");
  const std::vector<std::string> languages = {"English", "French",        "Italian", "German",
                                              "Spanish", "Br_Portuguese", "Russian"};
  // The header line is kept as the first key's row, so its cells are the language names. Their
  // order fixes which language a cell index means in the checks below.
  ASSERT_EQ(*table.Find(table.keys.front()), languages);
  // Each key on one row only: the reader keeps one of two rows and silently drops the other.
  std::set<std::string> rows;
  // Reads the raw text, since a repeated key can no longer be seen in the parsed table. The key is
  // whatever stands before the first comma, or the whole line if it has none, so this relies on
  // each record taking a single line.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      EXPECT_TRUE(rows.insert(line.substr(0, line.find(','))).second) << line;
    }
  }
  for (const auto& key : table.keys) {
    const auto& row = *table.Find(key);
    // A short row has to stop the test here: the loops below take a cell's index for its language,
    // and row[0] must exist.
    ASSERT_EQ(row.size(), languages.size()) << key;
    for (size_t i = 0; i < row.size(); ++i) EXPECT_FALSE(row[i].empty()) << key << " " << i;
    // A text that takes an argument takes it in every language.
    bool english = row[0].find("{0}") != std::string::npos;
    // English, the first column, is the measure, and it works both ways: a German text without {0}
    // fails if the English one has it, and so does one with {0} if the English one has none.
    for (const auto& cell : row) EXPECT_EQ(cell.find("{0}") != std::string::npos, english) << key;
  }
  // Named outright, because the loop above checks only the rows that exist and would not notice
  // one taken out of the table.
  for (const char* key : {"_DIALOG_TITLE_NO_INTERNET",
                          "_DIALOG_CONTENT_NO_INTERNET",
                          "_DIALOG_BUTTON_TRY_AGAIN",
                          "_DIALOG_BUTTON_CANCEL",
                          "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED",
                          "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_ANDROID",
                          "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_FB",
                          "_DIALOG_CONTENT_NO_INTERNET_SIGN_IN_REQUIRED_IOS",
                          "_RATE_APP_TITLE",
                          "_RATE_APP_CONTENT_ANDROID",
                          "_RATE_APP_CONFIRM",
                          "_RATE_APP_LEAVE_FEEDBACK",
                          "_SIGN_IN_APPLE_ID",
                          "_NOT_ENABLE_GAMECENTER_ON_DEVICE_SETTINGS",
                          "_FORCED_UPDATE_HEADER",
                          "_FORCED_UPDATE_BODY",
                          "_FORCED_UPDATE_BUTTON",
                          "_DIALOG_CONTENT_SIGNED_IN_SUCCESS",
                          "_DIALOG_TITLE_SIGN_IN_ERROR",
                          "_LOCAL_NOTIFICATION_1",
                          "_LOCAL_NOTIFICATION_7"})
    EXPECT_NE(table.Find(key), nullptr) << key;
}

// An adult in a coppa or ccpa country is taken on with interest-based ads and asked nothing more,
// so the disclosure says so; in a gdpr country the ad choice follows and the text may offer it.
TEST(StringTable, OnlyTheDisclosuresOfCountriesThatAskPromiseAnAdChoice) {
  std::string text = ReadAsset("Configs/LOCALIZATION");
  ASSERT_FALSE(text.empty());
  auto table = Utility::MyCSV::DeserializeByRowAndRowName(text, false, ',', '"', "\\n");
  // "if you allow it", language by language, in the table's column order.
  const std::vector<std::string> ifYouAllow = {
      "if you allow it", "si vous l'acceptez", "se lo permetti",   "wenn du zustimmst",
      "si lo permites",  "se você permitir",   "с вашего согласия"};
  struct Case {
    const char* key;
    // True when the text must hold the phrase in each language, false when it may hold it in none.
    bool offersAChoice;
  } cases[] = {{"LEGAL_DISCLOSURE_BODY_OVERAGE_GDPR_GP", true},
               {"LEGAL_DISCLOSURE_BODY_OVERAGE_COPPA_GP", false},
               {"LEGAL_DISCLOSURE_BODY_OVERAGE_CCPA_GP", false}};
  for (const Case& c : cases) {
    const auto* row = table.Find(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    // Equal lengths keep each cell beside the phrase of its own language and keep ifYouAllow[i] in
    // range.
    ASSERT_EQ(row->size(), ifYouAllow.size()) << c.key;
    // The match is exact, byte for byte. A reworded translation needs its phrase changed above as
    // well: the GDPR row would fail without that, but a COPPA or CCPA row that offers the choice
    // in other words would still pass.
    for (size_t i = 0; i < row->size(); ++i)
      EXPECT_EQ((*row)[i].find(ifYouAllow[i]) != std::string::npos, c.offersAChoice)
          << c.key << " " << i << ": " << (*row)[i];
  }
}

TEST(StringTable, TheDeviceLanguageSwitchesThePackagedTable) {
  auto root = tw::platform::desktop::FindAssetsFolder(std::nullopt);
  ASSERT_TRUE(root.ok()) << root.error();
  tw::test::FakeDevice device;
  // Replaces the fake device's resources with the packaged files; this has to come before the
  // first LoadKey, which reads the table through the device.
  device.device().resources = std::make_unique<tw::platform::desktop::AssetResources>(*root);
  // The manager's state is static, so a language chosen by an earlier test would otherwise hold.
  // After the reset, LoadKey takes German from the device without a LoadLanguage call.
  MyLocalizationManager::Reset();
  device.locale->language = "de";
  EXPECT_EQ(MyLocalizationManager::LoadKey("_DIALOG_BUTTON_CANCEL"), "Abbrechen");
  MyLocalizationManager::LoadLanguage(ELanguage::Russian);
  EXPECT_EQ(MyLocalizationManager::LoadKey("_DIALOG_BUTTON_CANCEL"), "Отмена");
  // A backslash and n left in the text would be shown to the player as those two characters.
  EXPECT_EQ(MyLocalizationManager::LoadKey("_FORCED_UPDATE_BODY").find("\\n"), std::string::npos);
  MyLocalizationManager::Reset();
}

TEST(CountryDocument, ThePackagedDocumentAppliesEverywhere) {
  std::string text = ReadAsset(tw::GameConfigs::kCountryRegulationPath);
  ASSERT_FALSE(text.empty());
  tw::test::FakeDevice device;
  // No country has the code ZZ, and the empty string is no code at all; the document must apply
  // for both without an error.
  for (const char* country : {"US", "FR", "DE", "GB", "KR", "ZZ", ""}) {
    // The country state is static: without a reset, limits left by the country before could
    // satisfy the checks for this one.
    tw::GameConfigs::ResetCountryState();
    device.locale->country = country;
    auto applied = tw::GameConfigs::UpdateCountryIndex(text);
    ASSERT_TRUE(applied.ok()) << country << ": " << applied.error();
    EXPECT_GE(tw::GameConfigs::userAgeGateUnderage, 13) << country;
    // The two limits may be equal, but the underage one must not lie above the other.
    EXPECT_LE(tw::GameConfigs::userAgeGateUnderage, tw::GameConfigs::userAgeGateOverAge);
  }
  tw::GameConfigs::ResetCountryState();
}

}  // namespace
