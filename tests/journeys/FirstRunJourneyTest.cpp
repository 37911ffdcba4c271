// The whole app in real time from an empty data folder, steered as a player would: the logo, the
// splash, the age gate and the consent dialogs that the player's age and country call for, the
// main menu, play, the way back to the menu and the exit, which writes the settings before the
// app ends. The next start goes straight to the menu.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "journeys/JourneyFixture.h"

namespace tw::test {
namespace {

class FirstRun : public Journey {
 protected:
  void SetUp() override {
    Journey::SetUp();
    StartServices();
  }

  // From the logo to the age entry of a first run.
  void ToTheAgeEntry(const std::string& country) {
    Launch(country);
    EXPECT_EQ(Scene(), "Logo");
    WaitScene("Splash");
    WaitScene("AgeGate");
    WaitDialog("DialogAgeGate");
  }

  // The menu as the consent flow leaves it: no dialog over it.
  void AtTheMenu() {
    WaitScene("MainMenu");
    Ok("wait 2");
    EXPECT_TRUE(Dialogs().empty()) << TopDialog();
  }

  // A later start: the splash, then the menu with nothing in between.
  void SecondStart(const std::string& country) {
    Launch(country);
    WaitScene("MainMenu");
    EXPECT_EQ(Loads("AgeGate"), 0);
    EXPECT_EQ(Loads("MainMenu"), 1);
    Ok("wait 3");
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(Dialogs().empty()) << TopDialog();
  }

  // The menu's buttons all lie left of the promotion strip, apart from one another.
  void ExpectTheMenuButtonsApart() {
    auto rects = ControlRects();
    ASSERT_TRUE(rects.count("Gif")) << "the strip shows";
    const float strip = rects["Gif"].x;
    const char* names[] = {"Start", "Leaderboard", "Settings", "News", "SignUp"};
    for (const char* name : names) {
      ASSERT_TRUE(rects.count(name)) << name;
      EXPECT_GE(rects[name].x, 0) << name;
      EXPECT_LE(rects[name].x + rects[name].w, strip) << name;
    }
    for (size_t i = 0; i < std::size(names); ++i)
      for (size_t j = i + 1; j < std::size(names); ++j) {
        const engine::Rect both = rects[names[i]].Intersect(rects[names[j]]);
        EXPECT_EQ(both.w * both.h, 0) << names[i] << " covers " << names[j];
      }
  }

  // What the consent flow stored, as the settings file holds it once the app has ended.
  struct Stored {
    int age, adType, social, ads, countryType, underLimit, overLimit;
    std::string country;
  };
  void ExpectStored(const Stored& want) {
    auto s = StoredSettings();
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s.value("KEY_USER_AGE", -99), want.age);
    EXPECT_EQ(s.value("KEY_CONSENT_ACCEPTED", 0), 1);
    EXPECT_EQ(s.value("KEY_LEGAL_REFERENCE_UPDATED", 1), 0);
    EXPECT_EQ(s.value("KEY_AD_TYPE_SELECTION", -99), want.adType);
    EXPECT_EQ(s.value("key_socialnetworks_available", -99), want.social);
    EXPECT_EQ(s.value("key_ads_available", -99), want.ads);
    EXPECT_EQ(s.value("KEY_SAVED_COUNTRY_CODE", ""), want.country);
    EXPECT_EQ(s.value("KEY_SAVED_COUNTRY_TYPE", -99), want.countryType);
    EXPECT_EQ(s.value("KEY_SAVED_LIMIT_UNDER_AGE", -99), want.underLimit);
    EXPECT_EQ(s.value("KEY_SAVED_LIMIT_OVER_AGE", -99), want.overLimit);
    EXPECT_EQ(s.value("key_age_avaliable", 1), 0);  // the first launch is over
  }
};

TEST_F(FirstRun, AnAdultInGermanyGoesFromTheLogoToPlayAndBackToTheMenu) {
  ToTheAgeEntry("DE");
  ConsentAsAnAdultInGermany();
  AtTheMenu();
  ExpectTheMenuButtonsApart();
  PlayAndBackToTheMenu();
  ASSERT_TRUE(ExitByTheMenu());
  ExpectStored({30, 1, 1, 1, 0, 16, 16, "de"});
  SecondStart("DE");
}

TEST_F(FirstRun, AFourteenYearOldInTheUsConfirmsInterestBasedAdsAfterSayingNoOnce) {
  width = 1024;
  height = 768;
  ToTheAgeEntry("US");
  EnterAge(14);
  WaitDialog("DialogInitialDisclosure");
  Tap("OK");
  WaitDialog("DialogAdvertisingConsent");
  Tap("Yes");
  WaitDialog("DialogCCPAConfirmation");
  Tap("No");  // back to the question
  WaitDialog("DialogAdvertisingConsent");
  Tap("Yes");
  WaitDialog("DialogCCPAConfirmation");
  Tap("Yes");
  AtTheMenu();
  ExpectTheMenuButtonsApart();
  ASSERT_TRUE(ExitByTheMenu());
  ExpectStored({14, 1, 1, 1, 2, 13, 16, "us"});
  SecondStart("US");
}

TEST_F(FirstRun, ATenYearOldGetsGenericAdsAndNoSocialFeatures) {
  ToTheAgeEntry("BR");
  EnterAge(10);
  WaitDialog("DialogInitialDisclosure");
  Tap("OK");
  AtTheMenu();
  // No leaderboard and no newsletter for a child.
  EXPECT_FALSE(HasControl("Leaderboard"));
  EXPECT_FALSE(HasControl("SignUp"));
  ASSERT_TRUE(ExitByTheMenu());
  ExpectStored({10, 0, 0, 0, 1, 13, 13, "br"});
  SecondStart("BR");
  EXPECT_FALSE(HasControl("Leaderboard"));
}

// A player who gives an age under the limit in the settings keeps nothing that the adult years
// set up: the reminders are cancelled, both push topics left and the push token dropped, and the
// menu's next start schedules nothing again.
TEST_F(FirstRun, AnAdultWhoBecomesUnderAgeLosesTheRemindersTheTopicsAndTheToken) {
  ToTheAgeEntry("DE");
  ConsentAsAnAdultInGermany();
  AtTheMenu();  // the topics follow a second after the menu's start
  auto records = [this](const std::string& file, const std::string& key) {
    std::vector<nlohmann::json> found;
    std::ifstream in(data / file);
    for (std::string line; std::getline(in, line);) {
      auto record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_object() && record.contains(key)) found.push_back(record[key]);
    }
    return found;
  };
  ASSERT_EQ(records("notifications.jsonl", "schedule").size(), 7u);
  const auto subscribed = records("push.jsonl", "subscribe");
  ASSERT_EQ(subscribed.size(), 2u);
  const size_t cancels = records("notifications.jsonl", "cancel").size();

  Tap("Settings");
  WaitDialog("DialogSettings");
  Tap("ChangeAge");
  WaitDialog("DialogAgeGate");
  Tap("Delete");  // the entry shows the stored age
  EnterAge(10);
  WaitDialog("DialogConfirmation");
  EXPECT_EQ(records("notifications.jsonl", "cancel").size(), cancels + 3)
      << "all, scheduled and displayed";
  EXPECT_EQ(records("push.jsonl", "unsubscribe"), subscribed);
  Close();
  auto stored = StoredSettings();
  EXPECT_EQ(stored.value("subscribe_app_name", "?"), "");
  EXPECT_EQ(stored.value("subscribe_app_version", "?"), "");
  EXPECT_FALSE(stored.contains("KEY_FIREBASE_TOKEN")) << stored.dump();

  // The next start asks again; the menu of a child schedules nothing and subscribes nothing.
  Launch("DE");
  WaitScene("AgeGate");
  WaitDialog("DialogInitialDisclosure");
  Tap("OK");
  AtTheMenu();
  EXPECT_EQ(records("notifications.jsonl", "schedule").size(), 7u);
  EXPECT_EQ(records("push.jsonl", "subscribe").size(), 2u);
  // The menu of a player who may not be reminded cancels whatever an earlier time left.
  EXPECT_EQ(records("notifications.jsonl", "cancel").size(), cancels + 6);
  ASSERT_TRUE(ExitByTheMenu());
}

TEST_F(FirstRun, TheSecondStartGoesStraightToTheMenu) {
  ToTheAgeEntry("DE");
  ConsentAsAnAdultInGermany();
  // Not by the exit prompt this time: the window closes.
  Close();
  SecondStart("DE");
}

}  // namespace
}  // namespace tw::test
