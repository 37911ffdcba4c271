/*
 * Runs the static localization manager against a fake device whose files, system language,
 * settings and country a test can change. The manager's state is shared by the whole process, so
 * the fixture resets it and sets FORMAT and MODE again both before and after each test. A test
 * first prepares the device and then asks for a key or a language, because the manager picks up
 * the table and the language on that first request after a reset.
 */
#include "utility/MyLocalizationManager.h"

#include <gtest/gtest.h>

#include "utility/FakeDevice.h"

namespace {

using Utility::ELanguage;
using Utility::MyLocalizationManager;

class Localization : public ::testing::Test {
 protected:
  // The device is a member, so it exists before SetUp and outlives TearDown; both resets run while
  // it is there.
  void SetUp() override {
    MyLocalizationManager::Reset();
    MyLocalizationManager::FORMAT = MyLocalizationManager::EFormat::CSV;
    MyLocalizationManager::MODE = MyLocalizationManager::EMode::AUTO_DETECTION;
    // The rows are chosen for their edge cases: _HELLO appears twice, _ONLY_EN stops before its
    // French cell, and _QUOTED has a comma inside quotes. The doubled backslash puts a backslash
    // and an n into the table, which come back as a line break when the key is loaded.
    device.resources->files["Configs/LOCALIZATION.csv"] =
        "KEY,English,French\n"
        "_HELLO,Hello,Bonjour\n"
        "_ONLY_EN,Only\n"
        "_QUOTED,\"One, two\",\"Un\\ndeux\"\n"
        "_HELLO,Hi,Salut\n";
  }
  void TearDown() override {
    MyLocalizationManager::Reset();
    MyLocalizationManager::FORMAT = MyLocalizationManager::EFormat::CSV;
    MyLocalizationManager::MODE = MyLocalizationManager::EMode::AUTO_DETECTION;
  }
  tw::test::FakeDevice device;
};

TEST_F(Localization, DeviceLanguageChoosesTheColumnAndTheCode) {
  struct Case {
    const char* system;
    ELanguage language;
    // The code follows the chosen language, not the system text: "ja" has no match here, so both
    // the language and its code become English.
    const char* code;
  } cases[] = {{"fr", ELanguage::French, "fr"},
               {"pt", ELanguage::Br_Portuguese, "pt"},
               {"ja", ELanguage::English, "en"},
               {"de", ELanguage::German, "de"},
               {"ru", ELanguage::Russian, "ru"}};
  for (const auto& c : cases) {
    MyLocalizationManager::Reset();
    device.locale->language = c.system;
    EXPECT_EQ(MyLocalizationManager::Language(), c.language) << c.system;
    EXPECT_EQ(MyLocalizationManager::LanguageCode(), c.code) << c.system;
    // Working out the language also stores its number in the settings; the default of -1 would
    // show that nothing was written.
    EXPECT_EQ(device.settings->GetInt("Localization", -1), static_cast<int>(c.language));
  }
}

TEST_F(Localization, LookupUsesTheCurrentColumnAndFallsBackToTheKey) {
  device.locale->language = "fr";
  EXPECT_EQ(MyLocalizationManager::LoadKey("_HELLO"), "Salut");  // the later row wins
  EXPECT_EQ(MyLocalizationManager::LoadKey("_QUOTED"), "Un\ndeux");
  EXPECT_EQ(MyLocalizationManager::LoadKey("_ONLY_EN"), "_ONLY_EN");  // no French cell
  // A row without a cell in the current column counts as a missing key, just like a key with no
  // row.
  EXPECT_FALSE(MyLocalizationManager::CheckKey("_ONLY_EN"));
  EXPECT_EQ(MyLocalizationManager::LoadKey("_MISSING"), "_MISSING");

  // Switching the language needs no reset: the next lookup reads the English column, where
  // _ONLY_EN does have a cell.
  MyLocalizationManager::LoadLanguage(ELanguage::English);
  EXPECT_EQ(MyLocalizationManager::LoadKey("_QUOTED"), "One, two");
  EXPECT_EQ(MyLocalizationManager::LoadKey("_ONLY_EN"), "Only");
  // A language the table has no column for keeps the column in use.
  MyLocalizationManager::LoadLanguage(ELanguage::Russian);
  EXPECT_EQ(MyLocalizationManager::LoadKey("_HELLO"), "Hi");
  // The reported language and the column in use can differ: this says Russian while the texts
  // still come from English.
  EXPECT_EQ(MyLocalizationManager::Language(), ELanguage::Russian);
}

TEST_F(Localization, AMissingTableShowsTheKeys) {
  device.resources->files.clear();
  EXPECT_EQ(MyLocalizationManager::LoadKey("_HELLO"), "_HELLO");
  EXPECT_FALSE(MyLocalizationManager::CheckKey("_HELLO"));
}

TEST_F(Localization, StoredChoiceIsUsedOnlyWhenValid) {
  MyLocalizationManager::MODE = MyLocalizationManager::EMode::LOAD_FROM_CACHE;
  for (auto [stored, expected] :
       {std::pair{12, ELanguage::French}, std::pair{0, ELanguage::English},
        std::pair{99, ELanguage::English}}) {
    MyLocalizationManager::Reset();
    (void)device.settings->SetInt("Localization", stored);
    // The stored number must be in place before this call, which picks the language: 12 gives
    // French, while 0 and 99 end at English.
    EXPECT_EQ(MyLocalizationManager::Language(), expected) << stored;
  }
}

TEST_F(Localization, JsonTablesTreatNullAsMissing) {
  MyLocalizationManager::FORMAT = MyLocalizationManager::EFormat::JSON;
  // In JSON mode each language has its own file, named after it in lower case, instead of a column
  // in one table.
  device.resources->files["Configs/Localization/french.json"] =
      R"({"_HELLO": "Bonjour", "_NULL": null, "_NUMBER": 7})";
  // This is valid JSON but has no keys, so after the switch _HELLO shows as itself and the French
  // text does not linger.
  device.resources->files["Configs/Localization/english.json"] = R"(["not", "an", "object"])";
  MyLocalizationManager::LoadLanguage(ELanguage::French);
  EXPECT_EQ(MyLocalizationManager::LoadKey("_HELLO"), "Bonjour");
  EXPECT_EQ(MyLocalizationManager::LoadKey("_NULL"), "_NULL");
  EXPECT_EQ(MyLocalizationManager::LoadKey("_NUMBER"), "7");
  MyLocalizationManager::LoadLanguage(ELanguage::English);
  EXPECT_EQ(MyLocalizationManager::LoadKey("_HELLO"), "_HELLO");
}

TEST_F(Localization, LocalizeKeysReplacesMarkedKeysWordByWord) {
  device.resources->files["Configs/LOCALIZATION.csv"] = "KEY,English\nKEY_A,apple\nKEY_B,pear\n";
  // Each word is written back with one blank after it, hence the blank at the end of every output.
  // A key ends before a comma, a full stop or a tag, which are kept: "[loc]KEY_A," becomes
  // "apple,". A marker with no key gives an empty word and its blank.
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"I like [loc]KEY_A, a lot", "I like apple, a lot "},
      {"<b>[loc]KEY_B</color> end.", "<b>pear</color> end. "},
      {"Eat [loc]KEY_A.", "Eat apple. "},
      {"plain words", "plain words "},
      {"[loc]", " "},
  };
  for (const auto& c : cases) EXPECT_EQ(MyLocalizationManager::LocalizeKeys(c.input), c.output);
}

TEST_F(Localization, CreditsLeaveOutThePixelPerfectLineUnlessItIsOn) {
  device.resources->files["Configs/CREDITS.txt"] = "Thanks\nAnouk Berend\nIlse Marrow\nRafe Okoro";
  // KEY_PIXEL_PERFECT is not stored yet, so the third line goes together with its line break and
  // no empty line is left.
  EXPECT_EQ(MyLocalizationManager::GetCredits(), "Thanks\nAnouk Berend\nRafe Okoro");
  (void)device.settings->SetInt("KEY_PIXEL_PERFECT", 1);
  // The setting is looked at again on each call, so the full text appears without a reset.
  EXPECT_EQ(MyLocalizationManager::GetCredits(), "Thanks\nAnouk Berend\nIlse Marrow\nRafe Okoro");
}

TEST_F(Localization, CountryComesFromTheRegionPlugin) {
  device.locale->country = "BR";
  EXPECT_EQ(MyLocalizationManager::CountryCode(), "BR");
}

}  // namespace
