// The splash: its steps, its bar and where it leads, through the real scene and managers.
#include <algorithm>

#include "backend/AccountManager.h"
#include "dialogs/DialogFixture.h"
#include "engagement/CrossPromoManager.h"
#include "engine/ui/Slider.h"
#include "frame/GameConfigs.h"
#include "frame/SplashScene.h"
#include "frame/views/FrameViews.h"

namespace tw::test {
namespace {

// Loads the splash together with its managers. withPromotion is read when the scene is built, so a
// test sets it before LoadScene. The two scenes that can follow are bare ones, and loads keeps the
// name of every scene loaded, in order.
class Splash : public DialogFixture {
 protected:
  Splash() {
    rt->scenes().Register("Splash", [this](engine::Scene& s) {
      BuildSplashScene(s);
      engine::Object& managers = s.CreateRoot("Managers");
      managers.Add<GameManager>();
      managers.Add<SceneController>();
      managers.Add<AudioController>();
      if (withPromotion) managers.Add<CrossPromoManager>();
    });
    for (const char* next : {"AgeGate", "MainMenu"})
      rt->scenes().Register(next, [](engine::Scene& s) { BuildScene(s, true); });
    rt->scenes().sceneLoaded.Add([this](engine::Scene& s) { loads.push_back(s.name()); });
  }
  SplashScene* splash() { return rt->scenes().FindObjectOfType<SplashScene>(); }
  std::string SceneName() { return rt->scenes().activeScene()->name(); }
  // Frames of 1/60 s until the splash has gone, at most `seconds`; the time it took.
  double RunUntilLeft(double seconds) {
    // A splash that does not leave gives back about `seconds`, so the limit has to be larger than
    // the time a test allows.
    double t = 0;
    while (SceneName() == "Splash" && t < seconds) {
      rt.Frame();
      t += 1.0 / 60;
    }
    return t;
  }

  bool withPromotion = false;
  std::vector<std::string> loads;
};

TEST_F(Splash, OfflineOneStepFillsTheBarInASecondThenTheAgeGateOpens) {
  device.reachability->reachable = false;
  rt->scenes().LoadScene("Splash");
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->_fullValue, 1);
  EXPECT_EQ(splash()->countProcessInit(), 1);
  rt.Run(0.5);
  const float half = splash()->_slider->value();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 1.0f);
  // 1.02 s in all since the load, just past the second in which the bar fills.
  rt.Run(0.52);
  ASSERT_NE(splash(), nullptr);
  EXPECT_FLOAT_EQ(splash()->_slider->value(), 1.0f);
  const double left = RunUntilLeft(3);
  EXPECT_LT(left, 2.0);  // the fade and the load
  EXPECT_EQ(SceneName(), "AgeGate");
}

TEST_F(Splash, WhereItLeadsFollowsTheStoredAnswers) {
  struct Case {
    int age;
    bool consent, legalUpdated;
    const char* next;
  } cases[] = {{-1, true, false, "AgeGate"},
               {30, true, false, "MainMenu"},
               {30, false, false, "AgeGate"},
               {30, true, true, "AgeGate"}};
  // Asks the rule itself and loads no scene. Only the second row has an age, an accepted consent
  // and no updated legal text, so only that one leads to the menu.
  for (const auto& c : cases) {
    AccountManager::SetUserAge(c.age);
    GameConfigs::SetConsentAccepted(c.consent);
    GameConfigs::SetLegalReferenceUpdated(c.legalUpdated);
    EXPECT_EQ(SplashScene::NextScene(), c.next) << c.age << c.consent << c.legalUpdated;
  }
}

TEST_F(Splash, ADownloadThatNeverEndsHoldsTheSplashEightSecondsAndItOpensTheNextSceneOnce) {
  withPromotion = true;  // online, waiting for a legal check that never runs
  rt->scenes().LoadScene("Splash");
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->_fullValue, 4);
  // Half a second short of the limit the splash is still there, with a count of 2 against a full
  // value of 4.
  rt.Run(7.5);
  EXPECT_EQ(SceneName(), "Splash");
  EXPECT_EQ(splash()->countProcessInit(), 2);  // the legal check and the links: no services here
  RunUntilLeft(3);
  EXPECT_EQ(SceneName(), "AgeGate");
  rt.Run(3);
  // Three more seconds give a late second load the chance to show; the list would then hold
  // AgeGate twice.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "AgeGate"), 1);
}

}  // namespace
}  // namespace tw::test
