#include "engagement/AdsManager.h"
#include "engagement/AnalyticsManager.h"
#include "engagement/HouseAdView.h"
#include "engagement/views/EngagementViews.h"
#include "platform/desktop/HouseAds.h"
#include "playscene/PlaySceneFixture.h"

namespace tw::test {
namespace {

// The play scene with the ads as the app keeps them: the manager, its controllers and the house
// banner that the local ads service shows.
class PauseBanner : public PlayScene {
 protected:
  PauseBanner() {
    auto ads = std::make_unique<platform::desktop::HouseAds>(device.data->Root() / "ads.jsonl",
                                                             *device.fake.clock);
    house = ads.get();
    device.fake.device().ads = std::move(ads);
    auto& kept = rt->scenes().persistentScene();
    kept.CreateRoot("Analytics").Add<AnalyticsManager>();
    engine::Object& adsObject = kept.CreateRoot("Ads");
    auto& manager = adsObject.Add<AdsManager>();
    manager.bannerController = &adsObject.Add<AdsBannerController>();
    manager.interstitialController = &adsObject.Add<AdsInterstitialController>();
    manager.rewardedVideoController = &adsObject.Add<AdsRewardedVideoController>();
    view = &BuildHouseBanner(kept);
    manager.Init();
  }
  bool BannerOnScreen() { return view->Get<HouseAdView>()->banner->activeInHierarchy(); }
  bool Queued(AnalyticsManager::EEvent e) {
    for (const auto& event : AnalyticsManager::instance()->queue())
      if (event.Type == e) return true;
    return false;
  }

  platform::desktop::HouseAds* house = nullptr;
  engine::Object* view = nullptr;
};

TEST_F(PauseBanner, ThePauseMenuShowsTheHouseBannerAndPlayDoesNot) {
  Play();
  RunFor(0.3);
  EXPECT_TRUE(AdsManager::instance()->bannerController->isSetUpped());
  EXPECT_FALSE(house->Banner().visible);
  EXPECT_FALSE(BannerOnScreen());

  Tap("PauseButton");
  EXPECT_TRUE(house->Banner().visible);
  EXPECT_TRUE(house->Banner().centre);
  EXPECT_TRUE(BannerOnScreen());
  EXPECT_TRUE(Queued(AnalyticsManager::EEvent::pause_start));
  EXPECT_TRUE(Queued(AnalyticsManager::EEvent::ad_impression));

  Tap("Resume");
  rt.Run(0.1);  // the menu's closing animation ends
  EXPECT_FALSE(house->Banner().visible);
  EXPECT_FALSE(BannerOnScreen());
  EXPECT_TRUE(Queued(AnalyticsManager::EEvent::pause_duration));

  // A banner shown while another dialog is open is taken away again.
  Tap("PauseButton");
  ASSERT_TRUE(house->Banner().visible);
  Tap("MainMenu");
  house->BannerShow(AdsManager::instance()->bannerPlacementID(), {});
  AdsManager::instance()->bannerController->Show();
  rt.Run(0.2);
  EXPECT_FALSE(house->Banner().visible);

  // Leaving the scene destroys the banner.
  rt->scenes().LoadScene("MainMenu");
  rt.Run(0.2);
  EXPECT_FALSE(house->BannerIsLoaded());
  EXPECT_FALSE(AdsManager::instance()->bannerController->isSetUpped());
}

}  // namespace
}  // namespace tw::test
