/*
 * Loads the build configuration from its JSON text and checks the static fields of GameConfigs
 * that come out of it. Most tests take the embedded document, change a few keys, put the text in
 * ConfigString::value and call LoadConfig again. The configuration, the localization and the text
 * are all static, so they are reset around each test and between the cases of a loop. The tests
 * also cover which bad values fail the load, how the ROM language is chosen and how notification
 * texts are filtered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "frame/AppInfo.h"
#include "frame/BuildSettings.h"
#include "frame/ConfigString.h"
#include "frame/GameConfigs.h"
#include "utility/FakeDevice.h"
#include "utility/MyLocalizationManager.h"

namespace {

using nlohmann::ordered_json;
using tw::ConfigString;
using tw::GameConfigs;

class BuildConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfigs::ResetConfig();
    Utility::MyLocalizationManager::Reset();
    // Each text tests the character filter differently: an elephant emoji, a gamepad emoji, and a
    // mix of an accented letter with two Hangul syllables.
    device.resources->files["Configs/LOCALIZATION.csv"] =
        "KEY,English\n_LOCAL_NOTIFICATION_1,Come back \xF0\x9F\x90\x98!\n"
        "_LOCAL_NOTIFICATION_2,Keep \xF0\x9F\x8E\xAE\n_LOCAL_NOTIFICATION_3,caf\xC3\xA9 "
        "\xEC\x8D\x90\xEC\x8A\xA4\n";
  }
  void TearDown() override {
    // The text outlives the fixture, so the embedded one goes back first and BuildSettings then
    // reloads from it. Otherwise a later test would see the last changed document.
    ConfigString::value = ConfigString::Embedded();
    tw::BuildSettings::Reload();
    GameConfigs::ResetConfig();
    Utility::MyLocalizationManager::Reset();
  }
  // The shipped document with some keys replaced (a null value removes the key).
  static std::string With(const ordered_json& changes) {
    // Parsed afresh on each call, so the changes of one case do not carry over into the next.
    auto doc = ordered_json::parse(ConfigString::Embedded());
    for (const auto& [key, value] : changes.items()) {
      if (value.is_null())
        doc.erase(key);
      else
        doc[key] = value;
    }
    return doc.dump();
  }
  tw::test::FakeDevice device;
};

TEST_F(BuildConfig, TheShippedDocumentFillsTheFields) {
  ASSERT_TRUE(GameConfigs::LoadConfig().ok());
  EXPECT_TRUE(GameConfigs::configLoaded);
  EXPECT_EQ(GameConfigs::gameKey.size(), 36u);
  EXPECT_EQ(GameConfigs::gameAlias, "Vuvu_Vavaru");
  EXPECT_EQ(GameConfigs::gameName, "Tusk Warden Classic");
  EXPECT_EQ(GameConfigs::hiScoreAddress, (std::vector<uint32_t>{0xFFB122}));
  EXPECT_FALSE(GameConfigs::isDecimal);
  EXPECT_EQ(GameConfigs::selectedRomName, "ROMs/R_EN");
  EXPECT_EQ(GameConfigs::xpromo_router, "radedidori_voveri");
  EXPECT_TRUE(GameConfigs::useDynamicStartButton);
  EXPECT_EQ(GameConfigs::gameModeAddress, -20159);
  EXPECT_EQ(GameConfigs::actionModeList, (std::vector<int32_t>{0}));
  EXPECT_EQ(GameConfigs::GameCode, "TW");
  EXPECT_EQ(GameConfigs::Port, 7778u);
  // In seconds: one hour, then 2, 3, 6, 12, 24 and 41 days, for example 41 * 86400 = 3542400.
  const int64_t delays[] = {3600, 172800, 259200, 518400, 1036800, 2073600, 3542400};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(GameConfigs::localNotificationData[i].delay, delays[i]);
  EXPECT_EQ(GameConfigs::localNotificationData[1].hour, 17);
  EXPECT_EQ(GameConfigs::localNotificationData[1].minute, 29);
  EXPECT_EQ(GameConfigs::localNotificationData[0].title, tw::AppInfo::ProductName());
  EXPECT_EQ(GameConfigs::GameClientVersion,
            GameConfigs::internalGetClientVersion(tw::AppInfo::Version()));
}

TEST_F(BuildConfig, EveryShippedHostIsLoopbackOrInvalid) {
  auto doc = ordered_json::parse(ConfigString::Embedded());
  // A loose test that accepts digits and exactly three dots, so a version such as 1.0.5 is not
  // taken for an address.
  auto isIpv4 = [](const std::string& text) {
    return !text.empty() && std::count(text.begin(), text.end(), '.') == 3 &&
           text.find_first_not_of("0123456789.") == std::string::npos;
  };
  int hosts = 0;
  for (const auto& [key, value] : doc.items()) {
    // Asserted before the value is read as a list, since the loop relies on every value being a
    // string.
    ASSERT_TRUE(value.is_string()) << key;
    for (const auto& item : tw::BuildSettings::GetList(key)) {
      if (auto scheme = item.find("://"); scheme != std::string::npos) {
        ++hosts;
        std::string host =
            item.substr(scheme + 3, item.find_first_of("/:", scheme + 3) - scheme - 3);
        EXPECT_TRUE(host.ends_with(".invalid") || host == "localhost" || host.starts_with("127."))
            << key << ": " << item;
      } else if (isIpv4(item)) {
        ++hosts;
        EXPECT_TRUE(item.starts_with("127.")) << key << ": " << item;
      }
    }
  }
  // Keeps the test from passing on a document in which no host was recognized at all.
  EXPECT_GE(hosts, 10);
  EXPECT_EQ(tw::BuildSettings::GetList("globalDns").size(), 4u);
  EXPECT_EQ(tw::BuildSettings::GetList("localDns").size(), 3u);
}

TEST_F(BuildConfig, PortAndAddressForms) {
  // A missing and an empty port both load as 0. The last row leaves the port alone, so the
  // embedded 7778 is expected next to the two addresses.
  struct Case {
    ordered_json changes;
    uint32_t port;
    size_t addresses;
  } cases[] = {{{{"Port", nullptr}}, 0, 1},
               {{{"Port", ""}}, 0, 1},
               {{{"Port", "7778"}}, 7778, 1},
               {{{"hiscoreAddress", "1,2"}}, 7778, 2}};
  for (const auto& c : cases) {
    GameConfigs::ResetConfig();
    ConfigString::value = With(c.changes);
    ASSERT_TRUE(GameConfigs::LoadConfig().ok()) << c.changes.dump();
    EXPECT_EQ(GameConfigs::Port, c.port) << c.changes.dump();
    EXPECT_EQ(GameConfigs::hiScoreAddress.size(), c.addresses);
  }
}

TEST_F(BuildConfig, MalformedRequiredValuesStopTheLoadWithAnError) {
  // One bad key per case: an empty list, an item that is no number, a negative port, a port beyond
  // 32 bits, a missing notification, a time without seconds and a count that is no number.
  const ordered_json cases[] = {{{"hiscoreAddress", ""}},
                                {{"hiscoreAddress", "12,x"}},
                                {{"Port", "-1"}},
                                {{"Port", "99999999999"}},
                                {{"local_notification_4", nullptr}},
                                {{"local_notification_7", "3-d-08:05"}},
                                {{"local_notification_1", "many-h-00:00:00"}}};
  for (const auto& c : cases) {
    // An earlier successful load leaves configLoaded true, so it is reset before the flag is
    // checked.
    GameConfigs::ResetConfig();
    ConfigString::value = With(c);
    auto status = GameConfigs::LoadConfig();
    EXPECT_FALSE(status.ok()) << c.dump();
    EXPECT_FALSE(GameConfigs::configLoaded) << c.dump();
  }
  // A broken start-button group is contained and the load goes on.
  GameConfigs::ResetConfig();
  // The second item is no number. The whole group falls back to off and an empty list, while the
  // port is still read.
  ConfigString::value = With({{"actionModeList", "1;x"}});
  ASSERT_TRUE(GameConfigs::LoadConfig().ok());
  EXPECT_FALSE(GameConfigs::useDynamicStartButton);
  EXPECT_TRUE(GameConfigs::actionModeList.empty());
  EXPECT_EQ(GameConfigs::Port, 7778u);
}

TEST_F(BuildConfig, ADocumentThatIsNoObjectLeavesTheInitialValues) {
  for (const char* text : {"[1,2]", "not json", ""}) {
    GameConfigs::ResetConfig();
    ConfigString::value = text;
    ASSERT_TRUE(GameConfigs::LoadConfig().ok());
    EXPECT_TRUE(GameConfigs::configLoaded);
    // The placeholder stays unfilled because no language was chosen.
    EXPECT_EQ(GameConfigs::selectedRomName, "ROMs/R_{0}");
    EXPECT_EQ(GameConfigs::gameModeAddress, -1);
    EXPECT_EQ(GameConfigs::hiScoreAddress, (std::vector<uint32_t>{0}));
  }
}

TEST_F(BuildConfig, RomChoiceFollowsDeviceAndStoredLanguage) {
  // The device language wins if it is listed and is not the first: "fr" over a stored "EN" gives
  // R_FR and is stored. For "de", which is not listed, the first language is used but the stored
  // "FR" stays. For "en", the first language, the stored "FR" decides. With fewer names than
  // languages, or with one language, the ROM is R_EN and nothing new is stored.
  struct Case {
    const char* languages;
    const char* names;
    const char* device;
    const char* stored;
    const char* rom;
    const char* storedAfter;
  } cases[] = {{"EN,FR", "A,B", "fr", "EN", "ROMs/R_FR", "FR"},
               {"EN,FR", "A,B", "de", "FR", "ROMs/R_EN", "FR"},
               {"EN,FR", "A,B", "en", "FR", "ROMs/R_FR", "FR"},
               {"EN,FR", "A", "fr", "EN", "ROMs/R_EN", "EN"},
               {"EN", "A", "fr", "EN", "ROMs/R_EN", "EN"}};
  for (const auto& c : cases) {
    GameConfigs::ResetConfig();
    // The language state is static too, so each row must start without the one before.
    Utility::MyLocalizationManager::Reset();
    device.locale->language = c.device;
    (void)device.settings->SetString("KEY_ROM_LANGUAGE_CODE", c.stored);
    ConfigString::value =
        With({{"selectedRomLanguages", c.languages}, {"selectedRomName", c.names}});
    ASSERT_TRUE(GameConfigs::LoadConfig().ok());
    EXPECT_EQ(GameConfigs::selectedRomName, c.rom) << c.languages << " " << c.device;
    EXPECT_EQ(GameConfigs::ROMLanguageCode(), c.storedAfter) << c.languages << " " << c.device;
  }
}

TEST_F(BuildConfig, NotificationsCountDaysUnlessHoursAndLoseEmojiButTheSecond) {
  // The unit "x" is not "h", so the 3 counts as days: 3 * 86400 = 259200.
  ConfigString::value = With({{"local_notification_3", "3-x-08:05:09"}});
  ASSERT_TRUE(GameConfigs::LoadConfig().ok());
  const auto& third = GameConfigs::localNotificationData[2];
  EXPECT_EQ(third.delay, 259200);
  EXPECT_EQ(third.hour, 8);
  EXPECT_EQ(third.minute, 5);
  EXPECT_EQ(third.second, 9);
  // The first text loses its elephant, but the second notification keeps its gamepad.
  EXPECT_EQ(GameConfigs::localNotificationData[0].content, "Come back !");
  EXPECT_EQ(GameConfigs::localNotificationData[1].content, "Keep \xF0\x9F\x8E\xAE");
  // U+00E9 and U+C2A4 stay; U+C350 goes.
  EXPECT_EQ(third.content, "caf\xC3\xA9 \xEC\x8A\xA4");
}

TEST(ClientVersion, DotsAreDroppedAndANonNumberIsZero) {
  // The digits are joined without padding, so "1.2.10" becomes 1210, a number that does not
  // compare like a version. The row of nines joins to 9999999999, too large for a 32-bit int, and
  // gives 0.
  EXPECT_EQ(GameConfigs::internalGetClientVersion("1.0.5"), 105);
  EXPECT_EQ(GameConfigs::internalGetClientVersion("1.2.10"), 1210);
  EXPECT_EQ(GameConfigs::internalGetClientVersion("1.2.3b"), 0);
  EXPECT_EQ(GameConfigs::internalGetClientVersion("99.99.99.99.99"), 0);
  EXPECT_EQ(GameConfigs::internalGetClientVersion(""), 0);
}

}  // namespace
