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

// From 4:3 to 21:9 the banner leaves the pause menu's buttons and the hint over it uncovered.
TEST_F(PauseBanner, TheBannerCoversNeitherThePauseMenuNorItsHint) {
  SkipHints();
  Prefs::SetInt(TutorialFlow::TutorialPrefStruct +
                    std::to_string(static_cast<int>(TUTORIALACTION::OPTIONBUTTON)),
                0);
  // Laid out every frame as the host draws, so the hint finds the options button where it is.
  rt->drawPhase.Add([this] { engine::UiLayout::Run(rt->scenes(), screen); });
  struct Window {
    int w, h;
  } windows[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {1680, 720}};
  for (const auto& window : windows) {
    SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
    SetScreen(window.w, window.h);
    Play(true);
    RunFor(0.3);
    Tap("PauseButton", 1.0);
    ASSERT_TRUE(BannerOnScreen());
    engine::UiLayout::Run(rt->scenes(), screen);
    const engine::Rect banner = view->Get<HouseAdView>()->banner->rect().world;
    EXPECT_LE(banner.y + banner.h, screen.y + 0.5f);
    auto clear = [&](const engine::Object& o) {
      const engine::Rect overlap = o.rect().world.Intersect(banner);
      return overlap.w <= 0 || overlap.h <= 0;
    };
    engine::Object* hint = rt->scenes().FindObjectOfType<TutorialFlow>()->object().FindDeep("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_TRUE(clear(*hint)) << "the hint";
    engine::Object* menu = Top() ? &Top()->object() : nullptr;
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Resume", "Save", "Options", "Share", "MainMenu"}) {
      engine::Object* button = menu->FindDeep(name);
      ASSERT_NE(button, nullptr) << name;
      EXPECT_TRUE(clear(*button)) << name;
    }
    rt->scenes().LoadScene("Boot");
    rt.Frame();
  }
}

}  // namespace
}  // namespace tw::test
