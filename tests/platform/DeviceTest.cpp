/*
 * Builds a whole device from DeviceOptions and reads the options back through its parts, then
 * tests the clipboard share and the screen's safe area on their own. Both device tests write an
 * assets folder and point the data folder into a temporary one before they call MakeDevice.
 */
#include "platform/desktop/MakeDevice.h"

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/desktop/ClipboardShare.h"

namespace tw::platform::desktop {
namespace {

TEST(Device, OptionsReachEveryPiece) {
  testing::TempFolder folder;
  folder.Write("assets/Configs/URL.json", "{}");
  DeviceOptions options;
  options.dataDir = folder / "data";
  options.assetsDir = folder / "assets";
  options.language = "pt";
  options.country = "br";
  options.network = false;
  options.address = "192.168.7.9";
  auto device = MakeDevice(options);
  ASSERT_TRUE(device.ok()) << device.error();

  EXPECT_EQ(device->dataFolder->Root(), folder / "data");
  // Setting a value is enough to put settings.json on disk; no separate save is called.
  ASSERT_TRUE(device->settings->SetInt("indexGame", 1).ok());
  EXPECT_TRUE(std::filesystem::exists(folder / "data/settings.json"));
  // Resource names are relative to the assets folder and leave out the extension.
  EXPECT_TRUE(device->resources->Exists("Configs/URL"));
  EXPECT_EQ(device->locale->Language(), "pt");
  EXPECT_EQ(device->locale->Country(), "BR");
  EXPECT_FALSE(device->reachability->IsReachable());
  // With the network off, a ping is done as soon as it starts, before the one second can pass.
  EXPECT_TRUE(device->ping->Start("127.0.0.1", std::chrono::seconds(1))->IsDone());
  EXPECT_EQ(device->addresses->List(), (std::vector<IpAddress>{{"192.168.7.9", false, false}}));
  auto country = device->plugins->CallStatic(kRegionCollectorClass, "getDeviceCountry", {});
  ASSERT_TRUE(country.ok());
  EXPECT_EQ(std::get<std::string>(*country), "BR");
  // The bytes go in through the plugin call and come out as text in the device's certificate list,
  // so the two must be connected.
  ASSERT_TRUE(device->plugins
                  ->CallStatic(kDefaultHttpsHelperClass, "addCertificate",
                               {std::vector<uint8_t>{'P', 'E', 'M'}})
                  .ok());
  EXPECT_EQ(device->certificates->Extra(), std::vector<std::string>{"PEM"});
  EXPECT_TRUE(device->dataFolder->LockSingleInstance().ok());
}

// A clock the caller supplies stands in for the machine's.
TEST(Device, ASuppliedClockTakesThePlaceOfTheMachines) {
  struct FixedClock final : Clock {
    double Now() const override { return 42.5; }
    int64_t UnixMillis() const override { return 1'800'000'000'000; }
  };
  testing::TempFolder folder;
  folder.Write("assets/Configs/URL.json", "{}");
  DeviceOptions options;
  options.dataDir = folder / "data";
  options.assetsDir = folder / "assets";
  options.makeClock = [] { return std::unique_ptr<Clock>(std::make_unique<FixedClock>()); };
  auto device = MakeDevice(options);
  ASSERT_TRUE(device.ok()) << device.error();
  EXPECT_EQ(device->clock->Now(), 42.5);
  EXPECT_EQ(device->clock->UnixMillis(), 1'800'000'000'000);
}

TEST(Device, ShareWithoutAWindowFailsButKeepsTheText) {
  ClipboardShare share;
  const Status shared = share.ShareText("My code: 1234", std::filesystem::path("/tmp/shot.png"));
  EXPECT_FALSE(shared.ok());
  EXPECT_NE(shared.error().find("clipboard"), std::string::npos);
  // The text and the picture's path are joined by a newline, and kept although the share failed.
  EXPECT_EQ(share.LastShared(), "My code: 1234\n/tmp/shot.png");
}

TEST(Device, SafeAreaIsTheScreenLessItsInsetsClamped) {
  Screen screen;
  screen.SetSize(1920, 1080);
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 0, 1920, 1080}));
  screen.SetSafeAreaInsets({88, 0, 44, 21});
  // Width is 1920 - 88 - 44 = 1788 and height 1080 - 0 - 21 = 1059.
  EXPECT_EQ(screen.SafeArea(), (PixelRect{88, 0, 1788, 1059}));
  screen.SetSafeAreaInsets({2000, -5, 100, 2000});
  // The inset of 2000 stops at the screen's 1920, -5 counts as 0, and a width or height that would
  // turn negative becomes 0.
  EXPECT_EQ(screen.SafeArea(), (PixelRect{1920, 0, 0, 0}));
}

}  // namespace
}  // namespace tw::platform::desktop
