/*
 * Checks what GameManager does on waking and the rules it applies afterwards: comparing versions,
 * noticing an app update, deciding on the rating prompt and finding the device's own address. The
 * manager is created by loading a scene, so stored settings that it reads on waking must be
 * written before the load. The configuration it loads is static and is reset between tests.
 */
#include "frame/GameManager.h"

#include <gtest/gtest.h>

#include "frame/AppInfo.h"
#include "frame/GameConfigs.h"
#include "platform/DeviceAddresses.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace {

using tw::GameManager;

TEST(VersionCompare, NumberByNumber) {
  // Parts compare as numbers, so 1.10.0 is newer than 1.9.9. Missing parts count as zero: 1.0
  // equals 1.0.0, but 1.0.1 is newer than 1.0.
  struct Case {
    const char* newer;
    const char* older;
    bool isNewer;
  } cases[] = {{"2.0.0", "1.10.0", true}, {"1.10.0", "1.9.9", true}, {"1.0.0", "1.0.0", false},
               {"1.0", "1.0.0", false},   {"1.0.1", "1.0", true},    {"1.2.3", "10.0", false}};
  for (const auto& c : cases) {
    auto a = GameManager::ParseVersion(c.newer), b = GameManager::ParseVersion(c.older);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GameManager::IsNewerVersion(*a, *b), c.isNewer) << c.newer << " vs " << c.older;
  }
  // Refused are an empty text, an empty part in the middle or at the end, letters before or after
  // the numbers, and a part too large for an int.
  for (const char* bad : {"", "1..0", "1.0.", "v1.0", "1.0.0-beta", "1.99999999999"})
    EXPECT_EQ(GameManager::ParseVersion(bad), std::nullopt) << bad;
}

// The runtime is declared after the device and so is destroyed first, which keeps the device alive
// while the scene objects go away.
class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    tw::GameConfigs::ResetConfig();
    runtime->scenes().Register(
        "Logo", [](tw::engine::Scene& s) { s.CreateRoot("GameManager").Add<GameManager>(); });
  }
  void TearDown() override { tw::GameConfigs::ResetConfig(); }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The callers
  // therefore check the pointer themselves.
  GameManager* Start() {
    EXPECT_TRUE(runtime->scenes().LoadScene("Logo"));
    return GameManager::instance();
  }
  tw::test::FakeDevice device;
  tw::test::SteppedRuntime runtime;
};

TEST_F(Manager, WakingReadsTheSoundSettingAndTheBuildConfiguration) {
  (void)device.settings->SetInt("SoundSetting", 0);
  auto* manager = Start();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->SOUND_ENABLE());
  EXPECT_TRUE(tw::GameConfigs::configLoaded);
  manager->SaveSoundSetting(true);
  EXPECT_EQ(device.settings->GetInt("SoundSetting", -1), 1);
  EXPECT_EQ(manager->ModePlay(), GameManager::PlayingMode::None);
}

TEST(GameManagerUpdate, IsSeenNumberByNumberAndResetsThePromptCounters) {
  // Stored versions older, unreadable, equal and newer than the app's.
  auto current = *GameManager::ParseVersion(tw::AppInfo::Version());
  // An unreadable stored version counts as an update. A newer one, built by adding 1 to the first
  // number, does not and is left in the settings as it was.
  struct Case {
    std::string stored;
    bool updated;
  } cases[] = {{"0.99.99", true},
               {"garbage", true},
               {tw::AppInfo::Version(), false},
               {std::to_string(current[0] + 1) + ".0.0", false}};
  for (const auto& c : cases) {
    // Each row gets its own device and runtime, so that the manager wakes again and reads this
    // row's settings.
    tw::test::FakeDevice fresh;
    (void)fresh.settings->SetString(tw::GameConfigs::KEY_LAST_VERSION, c.stored);
    (void)fresh.settings->SetInt("RateUsCount", 3);
    (void)fresh.settings->SetInt("HasRated", 1);
    tw::test::SteppedRuntime rt;
    rt->scenes().Register(
        "Logo", [](tw::engine::Scene& s) { s.CreateRoot("GameManager").Add<GameManager>(); });
    ASSERT_TRUE(rt->scenes().LoadScene("Logo"));
    auto* manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->HasJustBeenUpdated(), c.updated) << c.stored;
    // An update sets the count of 3 back to 0; without one it stays.
    EXPECT_EQ(GameManager::RateUsCount(), c.updated ? 0 : 3) << c.stored;
    EXPECT_EQ(fresh.settings->GetString(tw::GameConfigs::KEY_LAST_VERSION, ""),
              c.updated ? tw::AppInfo::Version() : c.stored);
    tw::GameConfigs::ResetConfig();
  }
}

TEST_F(Manager, RatePromptRule) {
  auto* manager = Start();
  ASSERT_NE(manager, nullptr);
  using P = GameManager::RateUsPlacement;
  // The main menu asks at 2 and 4 starts but not at 1, 3 or 5. Cloud save asks at 3 starts with
  // none shown and at 5 with one shown, but not at 2 with one shown.
  struct Case {
    int starts, shown;
    P placement;
    bool show;
  } cases[] = {{1, 0, P::MainMenu, false}, {2, 0, P::MainMenu, true},  {3, 0, P::MainMenu, false},
               {3, 0, P::CloudSave, true}, {4, 0, P::MainMenu, true},  {5, 1, P::MainMenu, false},
               {5, 1, P::CloudSave, true}, {2, 1, P::CloudSave, false}};
  for (const auto& c : cases) {
    (void)device.settings->SetInt("AppOpen", c.starts);
    GameManager::SetRateUsCount(c.shown);
    EXPECT_EQ(manager->ShouldShowRateUsDialog(c.placement), c.show) << c.starts << " " << c.shown;
  }
  (void)device.settings->SetInt("AppOpen", 2);
  // Two starts and none shown is a case that does ask, so each refusal below comes from the single
  // flag set before it.
  GameManager::SetRateUsCount(0);
  manager->HasShowedRateUsDialog = true;
  EXPECT_FALSE(manager->ShouldShowRateUsDialog(P::MainMenu));
  manager->HasShowedRateUsDialog = false;
  GameManager::SetHasRated(1);
  EXPECT_FALSE(manager->ShouldShowRateUsDialog(P::MainMenu));
}

}  // namespace

namespace {

// Returns a fixed list in the given order, which matters because the first usable address is the
// one chosen.
class ListedAddresses final : public tw::platform::DeviceAddresses {
 public:
  explicit ListedAddresses(std::vector<tw::platform::IpAddress> list) : list_(std::move(list)) {}
  std::vector<tw::platform::IpAddress> List() const override { return list_; }

 private:
  std::vector<tw::platform::IpAddress> list_;
};

// The start-game dialog offers local play only when this is not empty.
TEST(GameManagerAddress, IsTheDevicesOwnIpv4AddressNeverLoopback) {
  using tw::platform::IpAddress;
  const IpAddress lan{"192.168.1.20"}, other{"10.0.0.7"}, v6{"fe80::1", true},
      v4Loop{"127.0.0.1", false, true}, v6Loop{"::1", true, true}, any{"0.0.0.0"};
  // IPv6 entries are skipped even when they come first, and with two usable addresses the earlier
  // one wins. A list without a usable address gives an empty string.
  struct Case {
    std::vector<IpAddress> list;
    std::string ip;
  } cases[] = {
      {{lan, other, v6, v4Loop, v6Loop}, "192.168.1.20"},
      {{v6, lan}, "192.168.1.20"},
      {{v6, v4Loop, v6Loop}, ""},
      {{v4Loop, v6Loop}, ""},
      {{any, v6Loop}, ""},
      {{}, ""},
  };
  tw::test::FakeDevice device;
  EXPECT_EQ(GameManager::getIP(), "") << "no address list";
  for (const Case& c : cases) {
    // Replaces the list of the row before; the device owns the new one.
    device.device().addresses = std::make_unique<ListedAddresses>(c.list);
    EXPECT_EQ(GameManager::getIP(), c.ip) << c.list.size() << " addresses";
  }
}

}  // namespace
