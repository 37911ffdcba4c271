/*
 * Plays full-screen ads and banners through the real controllers against a scripted service, so
 * each test decides when a placement is ready and how a showing ends. A request goes from a
 * controller to the service, and the outcome comes back through the registered listeners. The
 * tests then compare the order of the callbacks, the events in the analytics queue and what the
 * service was asked to show. Managers are started first and ads->Init() comes after, because
 * requests made before it are refused. Time moves only by Run, whose seconds are set against the
 * controllers' time-outs.
 */
#include <functional>

#include "engagement/EngagementFixture.h"
#include "frame/DialogLoading.h"

namespace tw::test {
namespace {

using platform::AdsShowResult;

// An ads service whose placements become ready when the test says so.
class ScriptedAds final : public platform::AdsService {
 public:
  void Initialize(const std::string& id, bool) override { gameId = id; }
  // Initialized simply means an id has been handed over, so the service counts as down until the
  // ads manager's Init passes one on.
  bool IsInitialized() const override { return !gameId.empty(); }
  void SetDebugMode(bool) override {}
  void SetMetaData(const std::string& category,
                   const std::map<std::string, std::string>& values) override {
    // Throws if the values have no "consent" entry, which fails the test at the call itself.
    metadata.emplace_back(category, values.at("consent"));
  }
  bool IsReady(const std::string& placement) const override { return ready.count(placement) > 0; }
  void Show(const std::string& placement) override { shown.push_back(placement); }
  void AddListener(platform::AdsListener* l) override { listeners.push_back(l); }
  void RemoveListener(platform::AdsListener* l) override { std::erase(listeners, l); }
  bool BannerIsLoaded() const override { return loaded; }
  void BannerShow(const std::string&, platform::BannerOptions o) override {
    // The banner counts as loaded as soon as it is asked for. The options are kept so that a test
    // can fire the show callback when it chooses.
    loaded = true;
    ++bannerShows;
    options = std::move(o);
  }
  void BannerHide(bool destroy) override {
    // Hiding without destroying keeps the banner loaded.
    if (destroy) loaded = false;
  }
  void BannerSetPosition(platform::BannerPosition) override {}
  void BannerSetParams(bool c, int m) override {
    centre = c;
    margin = m;
  }
  platform::BannerState Banner() const override { return {}; }
  void BannerClicked() override {}
  void Poll() override {}
  void Finish(const std::string& placement, AdsShowResult result) {
    // Walks a copy, because a listener may remove itself while it is being told, which would
    // invalidate the iteration.
    for (auto* l : std::vector(listeners)) l->OnAdsDidFinish(placement, result);
  }

  std::string gameId;
  std::vector<std::pair<std::string, std::string>> metadata;
  std::set<std::string> ready;
  std::vector<std::string> shown;
  std::vector<platform::AdsListener*> listeners;
  platform::BannerOptions options;
  bool loaded = false, centre = false;
  // -1 stands for a margin that was never set, so a value passed on by the controller can be told
  // apart.
  int margin = -1, bannerShows = 0;
};

class AdsTest : public EngagementTest {
 protected:
  // The scripted service has to be in the device before StartManagers runs. The device owns it;
  // the raw pointer is only for giving it orders.
  AdsTest() {
    auto fake = std::make_unique<ScriptedAds>();
    scripted = fake.get();
    device.device().ads = std::move(fake);
  }
  ScriptedAds* scripted;
};

// Records callback names in the order they run, so one comparison checks which ran, how often and
// in what sequence. The callbacks point back to this object, so it must outlive any request that
// can still call them.
struct Calls {
  std::vector<std::string> seen;
  AdsCallback Note(const std::string& what) {
    return [this, what] { seen.push_back(what); };
  }
};

TEST_F(AdsTest, AnInterstitialThatNeverFillsFailsAfterFiveSecondsAndALaterRequestReplacesTheFirst) {
  StartManagers();
  auto& interstitial = *ads->interstitialController;
  Calls first, second;
  // Refused until the service has started: no callback at all.
  interstitial.ShowAdsInterstitial(first.Note("finished"), first.Note("skipped"),
                                   first.Note("failed"), first.Note("done"));
  // Longer than the five-second limit, so a request wrongly accepted would have failed by now and
  // shown up in the list.
  Run(6);
  EXPECT_TRUE(first.seen.empty());

  ads->Init();
  interstitial.ShowAdsInterstitial(first.Note("finished"), first.Note("skipped"),
                                   first.Note("failed"), first.Note("done"));
  // The second request comes three seconds into the first. If the first were still alive, it would
  // fail two seconds later, well inside the next wait.
  Run(3);
  interstitial.ShowAdsInterstitial(second.Note("finished"), second.Note("skipped"),
                                   second.Note("failed"), second.Note("done"));
  // Another placement's finish changes nothing.
  scripted->Finish("rewardedVideo", AdsShowResult::Finished);
  // The limit counts from the second request: nothing at 4.9 seconds, failure by 5.1.
  Run(4.9, 0.1);
  EXPECT_TRUE(second.seen.empty());
  Run(0.2, 0.1);
  EXPECT_TRUE(first.seen.empty());
  EXPECT_EQ(second.seen, (std::vector<std::string>{"failed", "done"}));
  auto& queue = analytics->queue();
  ASSERT_FALSE(queue.empty());
  // The request is logged even though no ad was ever shown.
  EXPECT_EQ(queue.back().Type, AnalyticsManager::EEvent::ad_request);
  EXPECT_EQ(queue.back().Data.at("type"), "interstitial");
  EXPECT_TRUE(scripted->shown.empty());
}

TEST_F(AdsTest, AReadyPlacementShowsAtOnceAndItsResultPicksTheCallback) {
  StartManagers();
  ads->Init();
  scripted->ready.insert("video");
  auto& interstitial = *ads->interstitialController;
  // Both results end with "done"; only the callback before it differs.
  for (auto [result, expected] : {std::pair{AdsShowResult::Skipped, "skipped"},
                                  std::pair{AdsShowResult::Finished, "finished"}}) {
    Calls calls;
    interstitial.ShowAdsInterstitial(calls.Note("finished"), calls.Note("skipped"),
                                     calls.Note("failed"), calls.Note("done"));
    EXPECT_EQ(scripted->shown.back(), "video");  // without waiting a frame
    scripted->Finish("video", result);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{expected, "done"}));
    Run(0.5);
  }
  // ad_complete reaches the queue once per run.
  int completes = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching events.
  for (const auto& e : analytics->queue())
    completes += e.Type == AnalyticsManager::EEvent::ad_complete;
  EXPECT_EQ(completes, 1);

  // The rewarded placement waits ten seconds and reports its start.
  Calls rewarded;
  ads->rewardedVideoController->ShowAdsRewardedVideo(
      rewarded.Note("finished"), rewarded.Note("skipped"), rewarded.Note("failed"),
      rewarded.Note("done"), rewarded.Note("started"));
  Run(9.8);
  EXPECT_TRUE(rewarded.seen.empty());
  // Told straight to the controller at 9.8 seconds. The start is reported but doesn't stop the
  // clock, as the placement never became ready: at 10.2 seconds the request still fails.
  ads->rewardedVideoController->OnAdsDidStart("rewardedVideo");
  Run(0.4);
  EXPECT_EQ(rewarded.seen, (std::vector<std::string>{"started", "failed", "done"}));
}

// A request ends once, whichever way: an error while shown, a service that never reports the end,
// or the readiness time-out; a finish that comes later counts nothing again.
TEST_F(AdsTest, AShownAdThatErrsOrNeverEndsFailsOnceAndALateFinishCountsNothing) {
  StartManagers();
  ads->Init();
  auto& interstitial = *ads->interstitialController;
  // Counts over the whole queue, which keeps growing from case to case, so each case compares with
  // the number taken before it.
  auto requests = [&] {
    int n = 0;
    for (const auto& e : analytics->queue()) n += e.Type == AnalyticsManager::EEvent::ad_request;
    return n;
  };
  // Each case is one way for a request to end without a finish; all of them must give the same two
  // callbacks and one more ad_request.
  struct Case {
    const char* name;
    bool ready;
    std::function<void()> after;  // what happens once the request is under way
  };
  const Case cases[] = {
      {"an error while shown", true,
       [&] {
         // Walks a copy for the same reason as Finish: ending the request may change the list of
         // listeners.
         for (auto* l : std::vector(scripted->listeners)) l->OnAdsDidError("playback failed");
       }},
      {"no end reported", true,
       [&] { Run(AdsFullScreenController::kShowWatchdogSeconds + 1, 0.5); }},
      {"never ready", false, [&] { Run(5.5, 0.1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.ready)
      scripted->ready.insert("video");
    else
      scripted->ready.clear();
    const int before = requests();
    Calls calls;
    interstitial.ShowAdsInterstitial(calls.Note("finished"), calls.Note("skipped"),
                                     calls.Note("failed"), calls.Note("done"));
    c.after();
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"failed", "done"}));
    EXPECT_EQ(requests(), before + 1);
    Run(1);
    // The request is already over, so this finish has nobody to report to.
    scripted->Finish("video", AdsShowResult::Finished);
    EXPECT_EQ(calls.seen.size(), 2u) << "the late finish runs nothing";
    EXPECT_EQ(requests(), before + 1) << "and counts no second request";
  }
  // An error while nothing is shown is only logged.
  Calls idle;
  // With nothing ready the request below stays waiting, so the error arrives before any ad is on
  // screen and must not end it.
  scripted->ready.clear();
  interstitial.ShowAdsInterstitial(idle.Note("finished"), idle.Note("skipped"), idle.Note("failed"),
                                   idle.Note("done"));
  for (auto* l : std::vector(scripted->listeners)) l->OnAdsDidError("no fill yet");
  EXPECT_TRUE(idle.seen.empty());
}

TEST_F(AdsTest, TheBannerShowsOnlyOnceSetUpAndADestroyWithoutABannerKeepsTheFlag) {
  StartManagers();
  auto& banner = *ads->bannerController;
  Calls calls;
  banner.SetUp(false, 180, calls.Note("setup"), calls.Note("show"), nullptr, nullptr);
  // Comes before the service has started, so it shows nothing; the count below stays at 0.
  banner.Show();
  Run(1);
  EXPECT_FALSE(banner.isSetUpped());
  EXPECT_EQ(scripted->bannerShows, 0);
  ads->Init();
  scripted->ready.insert("banner_child");
  // The set-up asked for earlier completes by itself once the service runs and the placement is
  // ready. No second SetUp call is needed, and the position and margin given then are passed on
  // now.
  Run(0.2);
  EXPECT_TRUE(banner.isSetUpped());
  EXPECT_FALSE(scripted->centre);
  EXPECT_EQ(scripted->margin, 180);
  // Set up but not shown: with no banner loaded there is nothing to destroy, and clearing the flag
  // would make the Show that follows do nothing.
  banner.Destroy();  // nothing loaded yet
  EXPECT_TRUE(banner.isSetUpped());
  banner.Show();
  ASSERT_EQ(scripted->bannerShows, 1);
  // Stands in for the service reporting the banner on screen; the "show" callback and the
  // ad_impression event both hang on it.
  scripted->options.showCallback();
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"setup", "show"}));
  bool impression = false;
  for (const auto& e : analytics->queue())
    impression = impression || e.Type == AnalyticsManager::EEvent::ad_impression;
  EXPECT_TRUE(impression);
  // This time a banner is loaded, so the destroy goes through and the flag is cleared. Showing
  // again would need a new set-up.
  banner.Destroy();
  EXPECT_FALSE(banner.isSetUpped());
}

TEST_F(AdsTest, ConsentGoesToTheCategoryOfTheCountry) {
  StartManagers();
  struct Case {
    GameConfigs::TYPE_COUNTRY_INDEX country;
    bool consent;
    const char* category;
    const char* value;
  };
  // Of these three, only ccpa uses the "privacy" category; coppa shares "gdpr" with the gdpr
  // countries. The answer travels as the text "true" or "false".
  for (Case c : {Case{GameConfigs::TYPE_COUNTRY_INDEX::ccpa, false, "privacy", "false"},
                 Case{GameConfigs::TYPE_COUNTRY_INDEX::gdpr, true, "gdpr", "true"},
                 Case{GameConfigs::TYPE_COUNTRY_INDEX::coppa, true, "gdpr", "true"}}) {
    // Shared by the whole program and read when consent is given, so it must be set before
    // SetConsent.
    GameConfigs::eCountryType = c.country;
    ads->SetConsent(c.consent);
    EXPECT_EQ(scripted->metadata.back(),
              (std::pair<std::string, std::string>{c.category, c.value}));
  }
}

}  // namespace
}  // namespace tw::test
