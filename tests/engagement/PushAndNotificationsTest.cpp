/*
 * Drives push topics, the push token and the local reminders through the engagement managers, then
 * reads back what they did from the records in push.jsonl and notifications.jsonl. Consent is
 * given before the managers are started in each test that starts them, and settings left by an
 * earlier run are written before that start too. The calculation of reminder times is tested
 * without managers, but it depends on a static mode that has to be put back afterwards. Record
 * counts and positions are compared exactly, so one extra or repeated call fails a test.
 */
#include "engagement/EngagementFixture.h"
#include "frame/AppInfo.h"

namespace tw::test {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Local = Utility::MyTime::LocalDateTime;

class PushTest : public EngagementTest {};

TEST_F(PushTest, TopicsAreSubscribedOnceFollowTheVersionAndComeBackAfterASwitchOffAndOn) {
  GameConfigs::SetConsentAccepted(true);
  // The version topic of an earlier version is still remembered.
  (void)device.settings->SetString(FirebaseManager::subscribe_app_version,
                                   "App_Version_Android_123");
  StartManagers();
  const std::string version = FirebaseManager::AppVersionTopic(AppInfo::Version());
  firebase->SubscribeTopics();
  Run(1.5);
  // The second call must add no record, because both topics are already remembered as subscribed.
  firebase->SubscribeTopics();
  Run(1.5);
  EXPECT_EQ(Values("push.jsonl", "subscribe"), (std::vector<Json>{"Vuvu_Vavaru", version}));
  EXPECT_EQ(Values("push.jsonl", "unsubscribe"), (std::vector<Json>{"App_Version_Android_123"}));
  // The dots are dropped from the version: "1.2.3" ends the topic as "123".
  EXPECT_EQ(FirebaseManager::AppVersionTopic("1.2.3"), "App_Version_Android_123");

  NotificationManager::SetIsUserAllowNotification(false);
  firebase->ClearToken();
  firebase->UnsubscribeAll();
  Run(1.5);
  EXPECT_TRUE(firebase->Token().empty());
  // The old version's topic from the start, plus the two current topics now, make three.
  EXPECT_EQ(Values("push.jsonl", "unsubscribe").size(), 3u);
  EXPECT_EQ(device.settings->GetString(FirebaseManager::subscribe_app_name, "x"), "");

  NotificationManager::SetIsUserAllowNotification(true);
  firebase->SetToken();
  EXPECT_FALSE(firebase->Token().empty());
  firebase->SubscribeTopics();
  Run(1.5);
  // Both topics count as new again after the switch-off, so two more records join the first two.
  EXPECT_EQ(Values("push.jsonl", "subscribe").size(), 4u);
}

TEST_F(PushTest, TheAgeTopicSplitsAtThirteenWhateverTheCountrysDefaultAge) {
  GameConfigs::SetConsentAccepted(true);
  const int32_t countryDefault = GameConfigs::idDefaultAge;
  // An age of 14 lies between 13 and this 16, so a split at the country's default would put it in
  // the wrong topic.
  GameConfigs::idDefaultAge = 16;
  StartManagers();
  firebase->SubscribeAge(14);
  firebase->SubscribeAge(12);
  // The default age is static and shared with other tests, so it is restored before the checks.
  GameConfigs::idDefaultAge = countryDefault;
  EXPECT_EQ(Values("push.jsonl", "subscribe"),
            (std::vector<Json>{"Equal_Or_Greater_Than_13", "Under_13"}));
  // Only the second call unsubscribes: moving to age 12 takes the player out of the topic that age
  // 14 had joined.
  EXPECT_EQ(Values("push.jsonl", "unsubscribe"), (std::vector<Json>{"Equal_Or_Greater_Than_13"}));
}

TEST_F(PushTest, ATokenThatArrivesWhileNotificationsAreOffIsKeptForLater) {
  GameConfigs::SetConsentAccepted(true);
  (void)device.settings->SetInt(NotificationManager::KEY_ENABLE_NOTIFICATION, 0);
  StartManagers();
  Run(2);
  ASSERT_EQ(Values("push.jsonl", "token").size(), 1u);
  // The token has arrived and been recorded, but it is withheld from callers while notifications
  // are off; only the settings hold it.
  EXPECT_TRUE(firebase->Token().empty());
  const std::string stored = device.settings->GetString(FirebaseManager::KEY_FIREBASE_TOKEN, "");
  EXPECT_EQ(stored, Values("push.jsonl", "token")[0]);
  NotificationManager::SetIsUserAllowNotification(true);
  firebase->SetToken();
  EXPECT_EQ(firebase->Token(), stored);
}

// Builds a plain local time with no time zone conversion, so the expected values do not depend on
// the machine's zone.
Local At(int year, unsigned month, unsigned day, int hour, int minute) {
  return Local(std::chrono::local_days(std::chrono::year(year) / month / day)) + hours(hour) +
         minutes(minute);
}

TEST(NotificationTimes, TheSeriesLandsOnItsTimeOfDayBeyondAnHour) {
  using D = NotificationDispatcher;
  struct Case {
    D::NotificationMode mode;
    Local origin;
    int64_t seconds;
    int hour, minute;
    Local expected;
  };
  // Two days from 20:00 on the 10th is 20:00 on the 12th; moved to 17:29 that day, the reminder
  // fires after 45 hours and 29 minutes.
  const Local evening = At(2026, 3, 10, 20, 0);
  // One day from 23:30 lands on the 11th and is then moved back to 17:22, less than 18 hours
  // ahead.
  const Local late = At(2026, 3, 10, 23, 30);
  const Case cases[] = {
      // Two days at 17:29: less than 48 hours ahead.
      {D::NotificationMode::RELEASE, evening, 2 * 86400, 17, 29, At(2026, 3, 12, 17, 29)},
      // Exactly one hour is never moved to a time of day.
      {D::NotificationMode::RELEASE, evening, 3600, 9, 0, evening + hours(1)},
      {D::NotificationMode::RELEASE, late, 86400, 17, 22, At(2026, 3, 11, 17, 22)},
      // Test modes keep the plain delay.
      {D::NotificationMode::QA, evening, 300, 17, 15, evening + seconds(300)},
      {D::NotificationMode::TEST, evening, 86400, 17, 15, evening + days(1)},
  };
  for (const Case& c : cases) {
    D::testMode = c.mode;
    EXPECT_EQ(D::GetScheduledTime(c.origin, c.seconds, c.hour, c.minute, 0), c.expected)
        << c.seconds;
  }
  // The mode is static, so it is put back for the tests that follow.
  D::testMode = D::NotificationMode::RELEASE;
}

class NotificationsTest : public EngagementTest {
 protected:
  void FillSeries() {
    // The first delay is exactly one hour and so keeps its plain delay; the others are whole days
    // and take the time of day below.
    const int64_t delays[] = {3600,       2 * 86400,  3 * 86400, 6 * 86400,
                              12 * 86400, 24 * 86400, 41 * 86400};
    for (size_t i = 0; i < 7; ++i) {
      auto& e = GameConfigs::localNotificationData[i];
      e.title = "Tusk Warden Classic";
      e.content = "reminder " + std::to_string(i + 1);
      e.delay = delays[i];
      e.hour = 17;
      // Minutes run from 20 to 26, so each reminder can be told from its time: the second, with i
      // = 1, is due at 17:21.
      e.minute = 20 + static_cast<int32_t>(i);
    }
  }
};

TEST_F(NotificationsTest, EachStartReplacesTheSeriesOfSevenAndASwitchedOffPlayerGetsNone) {
  GameConfigs::SetConsentAccepted(true);
  StartManagers();
  FillSeries();
  NotificationManager::ReScheduleNotifications();
  auto records = Records("notifications.jsonl");
  // Three cancels come first, then a channel record and a schedule record for each of the seven
  // reminders. Reminder n, counted from 1, is therefore scheduled at index 2n + 2, which is 4 for
  // the first and 6 for the second.
  ASSERT_EQ(records.size(), 3u + 14u);
  EXPECT_EQ(records[0]["cancel"], "all");
  EXPECT_EQ(records[1]["cancel"], "scheduled");
  EXPECT_EQ(records[2]["cancel"], "displayed");
  EXPECT_EQ(records[3]["channel"], "NotificationChannel_TW");
  EXPECT_EQ(records[3]["description"], "Generic notifications");
  EXPECT_EQ(records[4]["schedule"], "Tusk Warden Classic");
  EXPECT_EQ(records[4]["text"], "reminder 1");
  EXPECT_EQ(records[4]["smallIcon"], "app_icon");
  // The second reminder: two days on, at its time of day.
  EXPECT_TRUE(records[6]["fireLocal"].get<std::string>().ends_with("T17:21:00"));

  NotificationManager::SetIsUserAllowNotification(false);  // cancels
  const size_t afterSwitch = Records("notifications.jsonl").size();
  // Switching off writes the three cancels again. The count must then stand still, which shows
  // that rescheduling returns without even cancelling.
  EXPECT_EQ(afterSwitch, records.size() + 3);
  NotificationManager::ReScheduleNotifications();
  EXPECT_EQ(Records("notifications.jsonl").size(), afterSwitch);
}

}  // namespace
}  // namespace tw::test
