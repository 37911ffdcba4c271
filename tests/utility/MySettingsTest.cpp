/*
 * Tries the settings helpers on a JSON file in a temporary folder, on a path that cannot be
 * written, and with no device at all. The helpers find their store through the device given to
 * MyDevice::Set, so a test on a file calls Use before it reads or writes. Writes return whether
 * they reached storage, and the fixture collects the warnings that failed ones log.
 */
#include "utility/MySettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/TempFolder.h"
#include "platform/desktop/JsonSettingsStore.h"
#include "utility/MyDevice.h"

namespace Utility {
namespace {

using tw::platform::LogLevel;

// A device whose only service is a settings file, registered for the test's length, with every
// warning the helpers log.
class SettingsOnFile : public ::testing::Test {
 protected:
  // A second call puts a store on another file in place of the first one.
  void Use(const std::filesystem::path& file) {
    device.settings = std::make_unique<tw::platform::desktop::JsonSettingsStore>(file, clock);
    MyDevice::Set(&device);
  }
  // The registered device is a member of the fixture, so the pointer is cleared before that member
  // is destroyed.
  void TearDown() override { MyDevice::Set(nullptr); }

  tw::testing::TempFolder folder;
  tw::platform::ManualClock clock{0.0, 1'234'000};
  // Declared after the folder and the clock, so the store it owns is destroyed before them.
  tw::platform::Device device;
  std::vector<std::string> warnings;
  // Declared after the warnings, so the sink is gone before the list it writes to.
  tw::platform::ScopedLogSink sink{[this](LogLevel level, std::string_view, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  }};
};

TEST_F(SettingsOnFile, WrittenValuesReachTheFileAndReadBackWithTheirTypes) {
  Use(folder / "settings.json");
  EXPECT_TRUE(MySettings::SetInt("indexGame", 3));
  EXPECT_TRUE(MySettings::SetFloat("KEY_CONTROLLER_OPACITY", 0.5f));
  EXPECT_TRUE(MySettings::SetString("KEY_ROM_LANGUAGE_CODE", "JP"));
  EXPECT_TRUE(MySettings::SetString("gone", "x"));
  EXPECT_TRUE(MySettings::DeleteKey("gone"));
  EXPECT_TRUE(warnings.empty());

  // A second store reads the same file while the first is still open and without a call to Save,
  // which shows that each write had already reached the disk.
  tw::platform::desktop::JsonSettingsStore reopened(folder / "settings.json", clock);
  EXPECT_EQ(reopened.GetInt("indexGame", 0), 3);
  EXPECT_EQ(reopened.GetFloat("KEY_CONTROLLER_OPACITY", 0), 0.5f);
  EXPECT_EQ(reopened.GetString("KEY_ROM_LANGUAGE_CODE", ""), "JP");
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(MySettings::GetString("KEY_ROM_LANGUAGE_CODE", "EN"), "JP");
  EXPECT_EQ(MySettings::GetInt("KEY_ROM_LANGUAGE_CODE", 7),
            7);  // another type reads as the default
}

// A write that does not reach storage is said and logged under its key, and the value is still
// held for this run; a value storage cannot hold is refused the same way.
TEST_F(SettingsOnFile, AFailedWriteIsLoggedWithItsKeyAndReportedToTheCaller) {
  { std::ofstream(folder / "blocker") << "a file where the settings folder should be"; }
  // The parent of this path is a plain file, so the settings folder cannot be made there and
  // writes fail without any change of permissions.
  Use(folder / "blocker" / "settings.json");
  EXPECT_FALSE(MySettings::SetInt("KEY_RATE_US_COUNT", 2));
  // The failed write still changed the value in memory, so the read gives 2 and not the default 0.
  EXPECT_EQ(MySettings::GetInt("KEY_RATE_US_COUNT", 0), 2);
  EXPECT_FALSE(MySettings::SetString("key_rom_language", "US"));
  EXPECT_FALSE(MySettings::Save());
  // One warning each for SetInt, SetString and Save; the read in between adds none.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("KEY_RATE_US_COUNT"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("key_rom_language"), std::string::npos) << warnings[1];

  warnings.clear();
  Use(folder / "settings.json");
  // JSON has no way to write NaN, so the value is refused even though this file can be written.
  EXPECT_FALSE(MySettings::SetFloat("MUS_KEY", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("MUS_KEY"), std::string::npos) << warnings[0];
}

TEST(SettingsWithoutDevice, ReadsGiveTheDefaultsAndWritesSayTheyWereNotStored) {
  MyDevice::Set(nullptr);
  // Without a device there is no store, so callers of Store must be ready for null, while the
  // other helpers handle it themselves.
  EXPECT_EQ(MySettings::Store(), nullptr);
  EXPECT_FALSE(MySettings::HasKey("indexGame"));
  EXPECT_EQ(MySettings::GetInt("indexGame", 4), 4);
  EXPECT_EQ(MySettings::GetFloat("MUS_KEY", 1.0f), 1.0f);
  EXPECT_EQ(MySettings::GetString("KEY_ROM_LANGUAGE_CODE", "EN"), "EN");
  EXPECT_FALSE(MySettings::SetInt("indexGame", 1));
  EXPECT_FALSE(MySettings::SetString("KEY_ROM_LANGUAGE_CODE", "JP"));
  EXPECT_FALSE(MySettings::Save());
}

}  // namespace
}  // namespace Utility
