// Starts that do not go to plan, through the whole app in real time: a version that must be
// updated, a first run without a network, services that are down and services that never answer.
// None may hold the player: each ends where the player can go on or leave.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "journeys/JourneyFixture.h"
#include "utility/MyLocalizationManager.h"

namespace tw::test {
namespace {

class StartJourney : public Journey {
 protected:
  // The forced-update notice is on top, and nothing of the menu can be pressed.
  void ExpectTheUpdateNotice() {
    WaitDialog("DialogConfirmation");
    const auto texts = Texts();
    const std::string header = Utility::MyLocalizationManager::LoadKey("_FORCED_UPDATE_HEADER");
    EXPECT_NE(std::find(texts.begin(), texts.end(), header), texts.end()) << header;
    EXPECT_FALSE(HasControl("Start"));
  }
};

TEST_F(StartJourney, AnUnsupportedVersionIsBlockedAtTheMenuOnlineAndLaterOffline) {
  StartServices({{"minimumVersion", 1000000}});
  const std::string store = "market://details?id=net.tuskwarden.classic";
  Launch("DE");
  WaitScene("AgeGate");
  ConsentAsAnAdultInGermany();
  // The update notice covers the menu; its button opens the download page and it comes back.
  ExpectTheUpdateNotice();
  Tap("OK");
  EXPECT_EQ(linksOpened, std::vector<std::string>{store});
  ExpectTheUpdateNotice();
  // The back key leaves the app.
  ASSERT_TRUE(EndedByTheBackKey());
  auto stored = StoredSettings();
  EXPECT_EQ(stored.value("IS_NEW_VERSION_AVAILABLE", 0), 1);
  EXPECT_EQ(stored.value("KEY_URL_NEW_VERSION", ""), store);

  // Offline, the next start keeps the block that the last answer gave.
  offline = true;
  Launch("DE");
  WaitScene("MainMenu");
  ExpectTheUpdateNotice();
  ASSERT_TRUE(EndedByTheBackKey());
}

TEST_F(StartJourney, AFirstRunOfflineWaitsForTheNetworkThenAsksTheAgeAndTheGermanChoice) {
  StartServices();
  offline = true;
  Launch("DE");
  WaitScene("AgeGate");
  EXPECT_EQ(Loads("Splash"), 1);
  // Without a network there is no consent to give: "try again" keeps the notice while offline.
  WaitDialog("DialogConfirmation");
  Tap("OK");
  WaitDialog("DialogConfirmation");
  EXPECT_EQ(Dialogs().size(), 1u);
  Ok("network on");
  Tap("OK");
  ConsentAsAnAdultInGermany();
  Ok("wait 3");
  EXPECT_TRUE(Dialogs().empty()) << TopDialog();  // no offline notice at the first launch
  PlayAndBackToTheMenu();
  ASSERT_TRUE(ExitByTheMenu());
  auto stored = StoredSettings();
  EXPECT_EQ(stored.value("KEY_CONSENT_ACCEPTED", 0), 1);
  EXPECT_EQ(stored.value("KEY_AD_TYPE_SELECTION", -99), 1);
  EXPECT_EQ(stored.value("KEY_SAVED_COUNTRY_TYPE", -99), 0);
  EXPECT_EQ(stored.value("KEY_SAVED_LIMIT_OVER_AGE", -99), 16);
}

TEST_F(StartJourney, ServicesThatAreDownAndALogoThatCannotPlayStillLeadToPlay) {
  // No video decoder: the logo is skipped.
  setenv("TW_VIDEO_MODULE", (Folder("no-such-module") / "libnone.so").c_str(), 1);
  UseServicesAt(ClosedPort());
  Launch("DE");
  WaitScene("AgeGate");
  ConsentAsAnAdultInGermany();
  // Well past the splash's limit: each scene of the way in opened once.
  EXPECT_EQ(Loads("Splash"), 1);
  EXPECT_EQ(Loads("AgeGate"), 1);
  EXPECT_EQ(Loads("MainMenu"), 1);
  PlayAndBackToTheMenu();
  ASSERT_TRUE(ExitByTheMenu());
  unsetenv("TW_VIDEO_MODULE");
}

TEST_F(StartJourney, ServicesThatNeverAnswerHoldTheSplashNoLongerThanItsLimit) {
  SilentListener silent;
  UseServicesAt(silent.port());
  Launch("DE");
  WaitScene("AgeGate");
  // The splash left by its limit, once, and the packaged German rules apply.
  ConsentAsAnAdultInGermany();
  EXPECT_EQ(Loads("AgeGate"), 1);
  PlayAndBackToTheMenu();
  // Requests still waiting on the silent services do not hold the exit.
  ASSERT_TRUE(ExitByTheMenu());
  EXPECT_EQ(StoredSettings().value("KEY_CONSENT_ACCEPTED", 0), 1);
}

TEST_F(StartJourney, AWaitInTheBackgroundEndsAndTheAppGoesOnInTheForeground) {
  offline = true;
  Launch("DE");
  WaitScene("AgeGate");
  Ok("background");
  // No frame runs in the background; the wait still ends, on the device's clock.
  Ok("wait 0.5");
  Ok("foreground");
  WaitScene("AgeGate");
  EXPECT_TRUE(HasControl("OK")) << "the age entry takes input again";
}

}  // namespace
}  // namespace tw::test
