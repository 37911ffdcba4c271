/*
 * Drives the analytics, Firebase, ads and notification managers through consent, age, session and
 * batching cases and reads back what the local services recorded. A test either accepts consent
 * before StartManagers or starts first to see what is held back; StartManagers itself already runs
 * 0.2 s of frames. Run moves the fake clock and the frames together, so minutes of session time
 * pass without real waiting. Checks look at the JSON lines in the temporary folder and at the
 * queue and settings the managers leave behind.
 */
#include "backend/AccountManager.h"
#include "engagement/AgeGatePolicy.h"
#include "engagement/EngagementFixture.h"
#include "frame/AppInfo.h"
#include "utility/MyTime.h"

namespace tw::test {
namespace {

using Analytics = AnalyticsManager;

class AnalyticsTest : public EngagementTest {};

TEST_F(AnalyticsTest, NothingReachesAnyServiceBeforeConsentAndEverythingHeldGoesOutAfter) {
  StartManagers();
  analytics->PauseMenuOpen();
  analytics->AdInitialize();
  analytics->OnInternetConnectChanged(true);
  ads->Init();
  // Longer than a session's inactivity: no session runs before consent, so none ends.
  Run(31 * 60, 1.0);
  // The dependency check may run, but no record is made and no session starts.
  EXPECT_EQ(firebase->isFBinit(), 1);
  EXPECT_TRUE(Records("analytics.jsonl").empty());
  EXPECT_TRUE(Records("attribution.jsonl").empty());
  EXPECT_TRUE(Records("push.jsonl").empty());
  EXPECT_EQ(analytics->queue().size(), 2u);
  EXPECT_EQ(device.settings->GetString(Analytics::kSessionId, ""), "");

  // Consent changes while the managers run: they must notice it within the next second of frames,
  // without a restart.
  GameConfigs::SetConsentAccepted(true);
  Run(1);
  auto attribution = Records("attribution.jsonl");
  ASSERT_FALSE(attribution.empty());
  EXPECT_TRUE(attribution.front().contains("init"));
  EXPECT_FALSE(attribution.front().dump().find("tw0local0dev0key") != std::string::npos);
  // The events held before consent, in the order they were reported.
  EXPECT_EQ(AttributionEvents(),
            (std::vector<std::string>{"pause_start", "session_with_connectivity"}));
  // Comparing whole lists also checks the count: collection is switched on exactly once, and a
  // repeated or a false record would fail.
  EXPECT_EQ(Values("analytics.jsonl", "collection"), (std::vector<Json>{true}));
  EXPECT_EQ(Values("push.jsonl", "token").size(), 1u);
  EXPECT_FALSE(firebase->Token().empty());

  Run(11);
  auto batch = BatchEvents();
  EXPECT_NE(std::find(batch.begin(), batch.end(), "pause_start"), batch.end());
  EXPECT_NE(std::find(batch.begin(), batch.end(), "ad_init"), batch.end());
  for (const Json& r : Records("analytics.jsonl"))
    if (r.value("parameter", "") == "ad_init") {
      EXPECT_EQ(r["event"], "firebase-" + AppInfo::ProductName());
      EXPECT_EQ(r["value"], "{}");
    }
  EXPECT_TRUE(analytics->queue().empty());
}

TEST_F(AnalyticsTest, HeldEventsCarryTheSessionOfConsentAndNothingGoesOutOnceItIsWithdrawn) {
  // A session left over from an earlier run whose consent was since re-armed.
  (void)device.settings->SetString(Analytics::kSessionId, "ses3_1000");
  StartManagers();
  analytics->PauseMenuOpen();
  analytics->LeaderboardOpen();
  Run(2);
  GameConfigs::SetConsentAccepted(true);
  Run(1);
  const std::string session = device.settings->GetString(Analytics::kSessionId, "");
  // A new session must exist and differ from the stored one; the inequality alone would also hold
  // for an empty id, hence both checks.
  ASSERT_FALSE(session.empty());
  ASSERT_NE(session, "ses3_1000");
  // Counts the records that carry a session id, because the loop would pass without comparing
  // anything if none did.
  int stamped = 0;
  for (const Json& r : Records("attribution.jsonl"))
    if (r.contains("values") && r["values"].contains("ses_id")) {
      EXPECT_EQ(r["values"]["ses_id"], session) << r.dump();
      ++stamped;
    }
  EXPECT_GE(stamped, 1);
  for (const auto& e : analytics->queue()) {
    if (e.Data.count("ses_id")) {
      EXPECT_EQ(e.Data.at("ses_id"), session);
    }
  }

  // Consent cleared in the same run: no attribution event leaves any more.
  const size_t sent = Records("attribution.jsonl").size();
  GameConfigs::SetConsentAccepted(false);
  analytics->PauseMenuOpen();
  analytics->PauseMenuClose();
  analytics->SendRewindEvent("af_rewind_freemium_ad_view_rejected");
  Run(31 * 60, 1.0);  // a session that ends for inactivity reports nothing either
  EXPECT_EQ(Records("attribution.jsonl").size(), sent);
}

TEST_F(AnalyticsTest, AnUnderAgePlayerGetsChildDirectedAdsNoPushTokenAndNoNotifications) {
  AgeGatePolicy::RESTRICTED_AGE_UNDERAGE = 13;
  AgeGatePolicy::RESTRICTED_AGE_OVERAGE = 16;
  GameConfigs::SetConsentAccepted(true);
  GameConfigs::SetIsAdTypeGeneric(false);
  AccountManager::SetUserAge(8);
  StartManagers();
  Run(3);
  EXPECT_EQ(Values("analytics.jsonl", "collection"), (std::vector<Json>{true}));
  EXPECT_TRUE(Values("push.jsonl", "token").empty());
  EXPECT_TRUE(Values("push.jsonl", "tokenRegistration").empty());
  EXPECT_TRUE(firebase->Token().empty());
  EXPECT_FALSE(NotificationManager::IsNotificationEnabled());
  // Rescheduling and subscribing are asked for outright, so the empty records below show a refusal
  // and not just that nobody called.
  NotificationManager::ReScheduleNotifications();
  firebase->SubscribeTopics();
  Run(2);
  EXPECT_TRUE(Records("notifications.jsonl").empty());
  EXPECT_TRUE(Values("push.jsonl", "subscribe").empty());

  // The ad stack follows the age type and the ad-type choice.
  struct Case {
    int age;
    bool generic;
    const char* gameId;
    const char* banner;
  };
  // The cases separate the two inputs: age 8 is enough for the child set with generic ads off,
  // generic ads are enough at age 30, and the general set needs both the higher age and the choice
  // off.
  for (Case c :
       {Case{8, false, "1000022", "banner_child"}, Case{30, true, "1000022", "banner_child"},
        Case{30, false, "1000012", "banner_general"}}) {
    AccountManager::SetUserAge(c.age);
    GameConfigs::SetIsAdTypeGeneric(c.generic);
    ads->ReInit();
    auto inits = Values("ads.jsonl", "gameId");
    ASSERT_FALSE(inits.empty());
    EXPECT_EQ(inits.back(), c.gameId) << c.age << " " << c.generic;
    EXPECT_EQ(ads->bannerPlacementID(), c.banner);
  }
  // Init without ReInit starts the service once.
  size_t starts = Values("ads.jsonl", "gameId").size();
  ads->Init();
  EXPECT_EQ(Values("ads.jsonl", "gameId").size(), starts);
}

TEST_F(AnalyticsTest, TheFifthEventFlushesAtOnceAndFewerWaitTenSecondsAfterTheLast) {
  GameConfigs::SetConsentAccepted(true);
  StartManagers();
  // Twelve seconds let the events of the start itself go out, so the counts below contain just the
  // ones reported here.
  Run(12);
  const size_t before = BatchEvents().size();
  for (int i = 0; i < 4; ++i) {
    analytics->LeaderboardOpen();
    Run(2);
  }
  // Events fall at 0, 2, 4 and 6 s and the loop ends at 8 s. This run reaches 15.5 s: more than
  // ten after the first event but 9.5 after the last, so nothing may have left. One more second
  // makes it 10.5 and the four go together.
  Run(7.5);
  EXPECT_EQ(BatchEvents().size(), before);
  Run(1);
  EXPECT_EQ(BatchEvents().size(), before + 4);
  // No frame runs between these calls and the check, so the fifth call must send the batch itself:
  // 4 earlier events plus 5 make 9.
  for (int i = 0; i < 5; ++i) analytics->LeaderboardOpen();
  EXPECT_EQ(BatchEvents().size(), before + 9);
  EXPECT_TRUE(analytics->queue().empty());
}

TEST_F(AnalyticsTest, ASessionEndsAtUtcMidnightAndTheNextOneStartsASecondLater) {
  // 23:50 UTC.
  const int64_t midnight = int64_t{20'450} * 86'400'000;
  device.clock->SetUnixMillis(midnight - 10 * 60'000);
  GameConfigs::SetConsentAccepted(true);
  StartManagers();
  const std::string first = device.settings->GetString(Analytics::kSessionId, "");
  EXPECT_FALSE(first.empty());
  Run(11);
  analytics->OnPlayerAction();
  EXPECT_EQ(analytics->sessionEndTime, midnight);
  analytics->CountSave();
  analytics->CountSave();
  // 0.2 + 11 + 580 s puts the clock 8.8 s before midnight, and the 15 s run after it ends 6.2 s
  // past midnight, late enough for the old session to end and the next to start a second later.
  Run(10 * 60 - 20);
  EXPECT_TRUE(AttributionEvents().empty() ||
              std::find(AttributionEvents().begin(), AttributionEvents().end(), "session_length") ==
                  AttributionEvents().end());
  Run(15);
  auto records = Records("attribution.jsonl");
  std::vector<Json> lengths, saves;
  for (const Json& r : records) {
    if (r.value("event", "") == "session_length") lengths.push_back(r["values"]);
    if (r.value("event", "") == "saves_used") saves.push_back(r["values"]);
  }
  ASSERT_EQ(lengths.size(), 1u);
  EXPECT_EQ(lengths[0]["ses_id"], first);
  EXPECT_EQ(lengths[0]["num_sec"], "600");
  ASSERT_EQ(saves.size(), 1u);
  // Two CountSave calls become one event with their total, sent with the end of the session.
  EXPECT_EQ(saves[0]["num_save"], "2");
  const std::string second = device.settings->GetString(Analytics::kSessionId, "");
  EXPECT_NE(second, first);
}

TEST_F(AnalyticsTest, ASessionLeftInTheBackgroundEndsAtItsPauseOnTheNextStart) {
  // The stored session began 3600 s ago, was paused 3000 s ago and had its end 1 s ago. The
  // expected length is 3600 - 3000 = 600 s, so the pause counts as the end; using the stored end
  // would give 3599.
  const int64_t now = device.clock->UnixMillis();
  (void)device.settings->SetString(Analytics::kSessionStart, std::to_string(now - 3'600'000));
  (void)device.settings->SetString(Analytics::kSessionPause, std::to_string(now - 3'000'000));
  (void)device.settings->SetString(Analytics::kSessionEnd, std::to_string(now - 1000));
  (void)device.settings->SetString(Analytics::kSessionId, "ses3_old");
  GameConfigs::SetConsentAccepted(true);
  StartManagers();
  auto records = Records("attribution.jsonl");
  auto it = std::find_if(records.begin(), records.end(),
                         [](const Json& r) { return r.value("event", "") == "session_length"; });
  ASSERT_NE(it, records.end());
  EXPECT_EQ((*it)["values"]["num_sec"], "600");
  EXPECT_EQ((*it)["values"]["ses_id"], "ses3_old");
  EXPECT_NE(device.settings->GetString(Analytics::kSessionId, ""), "ses3_old");
}

TEST_F(AnalyticsTest, PausesReconnectsAndReopensReportWhatTheyShould) {
  (void)device.settings->SetInt(Analytics::kAppOpenKey, 3);
  (void)device.settings->SetString(Analytics::kLastVersion, "0.0.1-old");
  GameConfigs::SetConsentAccepted(true);
  StartManagers();
  Run(1);
  // A reopen after an update names the new version, not the package.
  Run(11);
  auto batch = Records("analytics.jsonl");
  bool reopened = false, updated = false;
  for (const Json& r : batch) {
    if (r.value("parameter", "") == "app_reopen") reopened = true;
    if (r.value("parameter", "") == "game_update") {
      updated = true;
      EXPECT_EQ(Json::parse(r["value"].get<std::string>())["app_version"], AppInfo::Version());
    }
  }
  EXPECT_TRUE(reopened);
  EXPECT_TRUE(updated);
  EXPECT_EQ(device.settings->GetString(Analytics::kLastVersion, ""), AppInfo::Version());
  EXPECT_EQ(device.settings->GetInt(Analytics::kAppOpenKey, 0), 4);
  auto props = Values("analytics.jsonl", "property");
  EXPECT_NE(std::find(props.begin(), props.end(), "soft_ver"), props.end());

  // One pause duration per open, in whole seconds.
  analytics->PauseMenuOpen();
  Run(7.5);
  // The 7.5 s pause gives 7, cut and not rounded, and the second close finds no open pause, so it
  // must add no event.
  analytics->PauseMenuClose();
  analytics->PauseMenuClose();
  std::vector<Json> durations;
  for (const Json& r : Records("attribution.jsonl"))
    if (r.value("event", "") == "pause_duration") durations.push_back(r["values"]);
  ASSERT_EQ(durations.size(), 1u);
  EXPECT_EQ(durations[0]["num_sec"], "7");

  // The loss is reported on reconnect with the session of the moment it happened.
  (void)device.settings->SetString(Analytics::kSessionId, "sesA");
  analytics->OnInternetConnectChanged(false);
  (void)device.settings->SetString(Analytics::kSessionId, "sesB");
  analytics->OnInternetConnectChanged(true);
  std::vector<std::pair<std::string, std::string>> connectivity;
  for (const Json& r : Records("attribution.jsonl")) {
    std::string e = r.value("event", "");
    if (e.find("connectivity") != std::string::npos)
      connectivity.emplace_back(e, r["values"]["ses_id"]);
  }
  // Two entries are needed before indexing: size() is unsigned, and size() - 2 would wrap round
  // for fewer. The last two are compared because the start may have reported connectivity already.
  ASSERT_GE(connectivity.size(), 2u);
  EXPECT_EQ(connectivity[connectivity.size() - 2],
            (std::pair<std::string, std::string>{"session_without_connectivity", "sesA"}));
  EXPECT_EQ(connectivity.back(),
            (std::pair<std::string, std::string>{"session_with_connectivity", "sesB"}));
}

TEST_F(AnalyticsTest, TheFirstOpenSendsNoReopenAndStoresNoVersion) {
  GameConfigs::SetConsentAccepted(true);
  StartManagers();
  // Twelve seconds are enough for the start's batch to go out, so a missing app_reopen means it
  // was not sent and not that it still waits.
  Run(12);
  for (const Json& r : Records("analytics.jsonl"))
    EXPECT_NE(r.value("parameter", ""), "app_reopen");
  EXPECT_EQ(device.settings->GetInt(Analytics::kAppOpenKey, 0), 1);
  EXPECT_FALSE(device.settings->HasKey(Analytics::kLastVersion));
}

}  // namespace
}  // namespace tw::test
