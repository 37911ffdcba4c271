/*
 * Checks the stored settings of GameConfigs and the country rules built from a JSON document.
 * UpdateCountryIndex matches the device country against the entries, sets the static age limits
 * and type, and decides whether an earlier consent still holds. Accepting consent saves the
 * country, type and upper limit that later updates are compared with. The settings live in a fake
 * device, while the country state is static and is reset around each Settings test.
 */
#include "frame/GameConfigs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engagement/AgeGatePolicy.h"
#include "utility/FakeDevice.h"

namespace {

using tw::GameConfigs;
using Type = GameConfigs::TYPE_COUNTRY_INDEX;

// Ids come in both cases and ages as strings and as numbers, so reading has to accept either. Only
// the US entry has an upper limit of its own.
constexpr const char* kDocument = R"({"countries": [
  {"id": "default", "type": "consent", "age": "16"},
  {"id": "US", "type": "ccpa", "age": 13, "overAge": "16"},
  {"id": "de", "type": "consent", "age": "16"},
  {"id": "kr", "type": "coppa", "age": "14"}]})";

class Settings : public ::testing::Test {
 protected:
  void SetUp() override { GameConfigs::ResetCountryState(); }
  void TearDown() override { GameConfigs::ResetCountryState(); }
  tw::test::FakeDevice device;
};

TEST_F(Settings, AFreshInstallReadsTheDefaults) {
  EXPECT_FALSE(GameConfigs::ConsentAccepted());
  EXPECT_EQ(GameConfigs::LegalReferenceVersion(), 1);
  EXPECT_EQ(GameConfigs::CountryReferenceVersion(), 2);
  // Here -1 means that no version has been stored yet.
  EXPECT_EQ(GameConfigs::LastCountryReferenceVersion(), -1);
  EXPECT_TRUE(GameConfigs::FirstLaunch());
  EXPECT_TRUE(GameConfigs::IsAdTypeGeneric());
  EXPECT_EQ(GameConfigs::ROMLanguageCode(), "EN");
  EXPECT_EQ(GameConfigs::SavedCountryType(), Type::coppa);
  EXPECT_EQ(GameConfigs::indexGame(), 0);
}

// The ad type is stored inverted: generic is 0 and not generic is 1. A stored country version
// below 2 is raised to 2 by the read itself, which also writes it back.
TEST_F(Settings, StoredFormsIncludingTheInvertedAdTypeAndTheVersionFloor) {
  GameConfigs::SetIsAdTypeGeneric(false);
  EXPECT_EQ(device.settings->GetInt("KEY_AD_TYPE_SELECTION", -1), 1);
  EXPECT_FALSE(GameConfigs::IsAdTypeGeneric());
  GameConfigs::SetIsAdTypeGeneric(true);
  EXPECT_EQ(device.settings->GetInt("KEY_AD_TYPE_SELECTION", -1), 0);

  for (int stored : {0, 1}) {
    (void)device.settings->SetInt("KEY_COUNTRY_REFERENCE_VERSION", stored);
    EXPECT_EQ(GameConfigs::CountryReferenceVersion(), 2);
    EXPECT_EQ(device.settings->GetInt("KEY_COUNTRY_REFERENCE_VERSION", -1), 2);
  }
  GameConfigs::SetCountryReferenceVersion(5);
  EXPECT_EQ(GameConfigs::CountryReferenceVersion(), 5);
  GameConfigs::SetFirstLaunch(false);
  EXPECT_EQ(device.settings->GetInt("key_age_avaliable", -1), 0);
}

TEST_F(Settings, CountriesAreClassifiedFromTheirEntryOrTheDefault) {
  // The document's "consent" becomes gdpr. An entry without overAge uses its age for both limits,
  // so KR gets 14 and 14. FR is not listed and takes the default's age of 16, but not its type.
  struct Case {
    const char* country;
    Type type;
    int under, over;
    bool inIndex;
  } cases[] = {{"US", Type::ccpa, 13, 16, true},
               {"DE", Type::gdpr, 16, 16, true},
               {"KR", Type::coppa, 14, 14, true},
               {"FR", Type::coppa, 16, 16, false}};  // the default's age, always coppa
  for (const auto& c : cases) {
    device.locale->country = c.country;
    ASSERT_TRUE(GameConfigs::UpdateCountryIndex(kDocument).ok()) << c.country;
    EXPECT_EQ(GameConfigs::eCountryType, c.type) << c.country;
    EXPECT_EQ(GameConfigs::userAgeGateUnderage, c.under) << c.country;
    EXPECT_EQ(GameConfigs::userAgeGateOverAge, c.over) << c.country;
    EXPECT_EQ(GameConfigs::isInCountryIndex, c.inIndex) << c.country;
    // The update also sets the limit in AgeGatePolicy, so the two classes agree.
    EXPECT_EQ(tw::AgeGatePolicy::RESTRICTED_AGE_OVERAGE, c.over);
  }
  // These values are left from the last row; the country code is kept in lower case.
  EXPECT_EQ(GameConfigs::countryCode, "fr");
  EXPECT_EQ(GameConfigs::idDefaultType, "consent");
  EXPECT_TRUE(GameConfigs::isUpdateCountryIndexCompleted);
}

TEST_F(Settings, ConsentIsKeptUnderTheSameRulesAndAskedAgainWhenTheyChange) {
  device.locale->country = "US";
  ASSERT_TRUE(GameConfigs::UpdateCountryIndex(kDocument).ok());
  EXPECT_FALSE(GameConfigs::ConsentAccepted());  // the first run always asks
  // Accepting saves the rules in force now, so it has to come after an update.
  GameConfigs::SetConsentAccepted(true);
  EXPECT_EQ(GameConfigs::SavedCountryCode(), "us");
  EXPECT_EQ(GameConfigs::SavedCountryType(), Type::ccpa);
  EXPECT_EQ(GameConfigs::SavedLimitOverAge(), 16);

  ASSERT_TRUE(GameConfigs::UpdateCountryIndex(kDocument).ok());
  EXPECT_TRUE(GameConfigs::ConsentAccepted());

  // A new upper limit only matters once a newer document has been marked as updated.
  std::string raised = R"({"countries": [{"id": "us", "type": "ccpa", "age": 13, "overAge": 18}]})";
  // The limit is now 18 against the saved 16, but without the updated flag consent stays.
  ASSERT_TRUE(GameConfigs::UpdateCountryIndex(raised).ok());
  EXPECT_TRUE(GameConfigs::ConsentAccepted());
  GameConfigs::SetCountryRefenrenceUpdated(true);
  ASSERT_TRUE(GameConfigs::UpdateCountryIndex(raised).ok());
  EXPECT_FALSE(GameConfigs::ConsentAccepted());
  // The update that withdrew consent also cleared the flag.
  EXPECT_FALSE(GameConfigs::CountryRefenrenceUpdated());

  // Accepted again, so that the refusal below can come only from the change of country.
  GameConfigs::SetConsentAccepted(true);
  device.locale->country = "DE";
  ASSERT_TRUE(GameConfigs::UpdateCountryIndex(kDocument).ok());
  EXPECT_FALSE(GameConfigs::ConsentAccepted());  // another country
}

TEST_F(Settings, AMalformedDocumentIsRefusedAndChangesNothing) {
  device.locale->country = "US";
  ASSERT_TRUE(GameConfigs::UpdateCountryIndex(kDocument).ok());
  GameConfigs::SetConsentAccepted(true);
  // Clears the state in memory only. The stored consent remains, and the checks below can tell
  // untouched fields by their initial values.
  GameConfigs::ResetCountryState();
  const int writesBefore = device.settings->writes;
  // Each document fails for one reason, from a wrong root to an age that overflows. An entry list
  // without a default is accepted elsewhere in these tests, so the ccpa row fails for its missing
  // overAge.
  const char* malformed[] = {
      "",
      "not json",
      "[]",
      R"({"nations": []})",
      R"({"countries": {}})",
      R"({"countries": [{"type": "consent", "age": 16}]})",
      R"({"countries": [{"id": "us", "type": "ccpa", "age": 13}]})",
      R"({"countries": [{"id": "us", "type": "coppa", "age": "thirteen"}]})",
      R"({"countries": [{"id": "default", "age": 16}]})",
      R"({"countries": [{"id": "default", "type": "consent", "age": 16}, {"id": "us", "type": "consent"}]})",
      R"({"countries": [{"id": "us", "type": "consent", "age": 99999999999}]})",
      R"({"countries": [7]})",
  };
  for (const char* doc : malformed) {
    auto status = GameConfigs::UpdateCountryIndex(doc);
    EXPECT_FALSE(status.ok()) << doc;
    EXPECT_FALSE(status.error().empty());
  }
  EXPECT_FALSE(GameConfigs::isUpdateCountryIndexCompleted);
  EXPECT_EQ(GameConfigs::countryCode, "");
  EXPECT_EQ(GameConfigs::eCountryType, Type::coppa);
  EXPECT_EQ(GameConfigs::idDefaultAge, 13);
  EXPECT_TRUE(GameConfigs::ConsentAccepted());
  // An equal write count shows that no refused document reached the stored settings.
  EXPECT_EQ(device.settings->writes, writesBefore);
  // Nesting deep enough to hurt the parser is refused, not followed.
  std::string deep(5000, '[');
  EXPECT_FALSE(GameConfigs::UpdateCountryIndex(deep).ok());
}

TEST_F(Settings, PushNeedsConsentAndAPlayerWhoIsNotUnderAge) {
  // Set directly, since no country document is loaded here. Age 9 is below 13 and blocks push,
  // while 14 lies between the limits and allows it.
  tw::AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = 13;
  tw::AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 16;
  EXPECT_FALSE(GameConfigs::CanPushNotify());
  GameConfigs::SetConsentAccepted(true);
  EXPECT_TRUE(GameConfigs::CanPushNotify());  // no age entered counts as over-age
  (void)device.settings->SetInt(GameConfigs::KEY_USER_AGE, 9);
  EXPECT_FALSE(GameConfigs::CanPushNotify());
  (void)device.settings->SetInt(GameConfigs::KEY_USER_AGE, 14);
  EXPECT_TRUE(GameConfigs::CanPushNotify());
  EXPECT_TRUE(GameConfigs::CanCollectData());
}

TEST(GameConfigsHelpers, NamesDigitsAndKeys) {
  // The code matches in either case, and an unknown one gives English. The trailing spaces are
  // part of the expected names; FRANÇAIS has none.
  EXPECT_EQ(GameConfigs::GetLanguage("ES", true), "ESPAÑOL ");
  EXPECT_EQ(GameConfigs::GetLanguage("de", false), "Deutsch ");
  EXPECT_EQ(GameConfigs::GetLanguage("fr", true), "FRANÇAIS");
  EXPECT_EQ(GameConfigs::GetLanguage("xx", false), "English");
  EXPECT_EQ(GameConfigs::Fill2Digits(7), "07");
  EXPECT_EQ(GameConfigs::Fill2Digits(12), "12");
  auto doc = nlohmann::ordered_json::parse(R"({"link_a": 1, "link_b": 2, "other": 3})");
  // Counts the keys that contain the text, here link_a and link_b. An array has no keys and gives
  // 0.
  EXPECT_EQ(GameConfigs::FindKeyOccurence("link", doc), 2);
  EXPECT_EQ(GameConfigs::FindKeyOccurence("link", nlohmann::ordered_json::array()), 0);
}

TEST(GameConfigsHelpers, ScreenDiagonalDecidesTablets) {
  tw::test::FakeDevice device;
  device.device().screen->SetSize(1920, 1080);
  device.device().screen->SetDpi(400);
  // The diagonal is sqrt(1920² + 1080²), about 2203 pixels, and 2203 / 400 is about 5.5 inches.
  EXPECT_NEAR(GameConfigs::GetScreenSize(), 5.507f, 0.01f);
  EXPECT_FALSE(GameConfigs::IsTablet());
  device.device().screen->SetDpi(0);  // no density reported: 96 assumed
  // At 96 dots per inch the same screen measures about 23 inches.
  EXPECT_TRUE(GameConfigs::IsTablet());
}

}  // namespace
