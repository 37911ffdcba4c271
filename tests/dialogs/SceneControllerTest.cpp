// Scene changes behind the fade: the way back with its data, the second of settling, and covers
// that always come down.
#include <stdexcept>

#include "dialogs/DialogFixture.h"
#include "frame/SceneBacker.h"
#include "frame/SceneOpener.h"
#include "frame/Transition.h"

namespace tw::test {
namespace {

// sc() dereferences the singleton without a check, so a test calls StartMenu() before it touches
// the controller. The checks then read three places: the active scene's name, the load data
// recorded by the scene's own component, and the cover canvas in the persistent scene.
class Scenes : public DialogFixture {
 protected:
  SceneController& sc() { return *SceneController::instance(); }
  // The cover is looked for among the roots of the persistent scene. One that is already marked
  // for destruction counts as gone, so the answer does not depend on when a pending destroy is
  // carried out.
  [[nodiscard]] bool CoverUp() {
    for (auto& root : rt->scenes().persistentScene().roots())
      if (root->name() == "TransitionCanvas" && !root->destroyPending()) return true;
    return false;
  }
};

// After the two pushes the way back holds Menu and then Other. The pop takes Other off and gives
// it "d" again, which leaves Menu as the last name. ChangeScene("Menu") neither adds nor removes
// an entry, so that name still stands at the end.
TEST_F(Scenes, PushThenPopHandsTheFirstSceneItsDataAgain) {
  StartMenu();
  sc().PushScene("Other", std::string("d"));
  // Two seconds outlast both the fade and the settling second, so the next push starts from a
  // scene at rest.
  rt.Run(2);
  sc().PushScene("Untagged", std::string("x"));
  rt.Run(2);
  EXPECT_EQ(sc().GetLastSceneName(), "Other");
  sc().PopScene();
  rt.Run(2);
  EXPECT_EQ(rt->scenes().activeScene()->name(), "Other");
  EXPECT_EQ(scene().loads, std::vector<CustomData>{std::string("d")}) << "once, with its data";
  EXPECT_FALSE(CoverUp());

  sc().ChangeScene("Menu");
  rt.Run(2);
  EXPECT_EQ(scene().loads, std::vector<CustomData>{std::nullopt}) << "none, not an empty text";
  EXPECT_EQ(sc().GetLastSceneName(), "Menu") << "a change leaves the way back alone";
}

// The expected size is the mean of two canvases, one fitted to the reference width and one to its
// height. For 1024 x 768 these are 1136 x 852 and 853.33 x 640, whose mean is 994.667 x 746.
TEST_F(Scenes, TheScreenInCanvasUnits) {
  StartMenu();
  struct Case {
    int w, h;
    engine::Vec2 units;  // the 1136 x 640 reference, matched halfway
  };
  for (const Case& c : {Case{1136, 640, {1136, 640}}, Case{1024, 768, {994.667f, 746}},
                        Case{1280, 720, {1136.89f, 639.5f}}}) {
    SetScreen(c.w, c.h);
    engine::Vec2 size = scene().GetUIScreenSize();
    EXPECT_NEAR(size.x, c.units.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(size.y, c.units.y, 0.5f) << c.w << "x" << c.h;
  }
}

TEST_F(Scenes, PopOnAnEmptyStackStartsNoFade) {
  StartMenu();
  ASSERT_FALSE(sc().GetLastSceneName());
  sc().PopScene();
  // A single frame is deliberate: a cover put up wrongly would still be standing now, while after
  // a long run it would have come down by itself and the check would pass.
  rt.Frame();
  EXPECT_FALSE(CoverUp());
}

TEST_F(Scenes, TheNewSceneIgnoresTapsAndRefusesDialogsForOneSecond) {
  StartMenu();
  sc().ChangeScene("Other");
  rt.Run(0.6);  // the new scene is in, still settling
  ASSERT_EQ(rt->scenes().activeScene()->name(), "Other");
  // Taps are blocked through the event system, while a dialog asked for from code is refused
  // separately with a null result. Both gates have to open again after the second.
  EXPECT_FALSE(engine::EventSystem::current()->inputEnabled);
  EXPECT_EQ(gm().CreateConfirmationDialog(std::string(), "t", "c", nullptr,
                                          engine::TextAnchor::UpperCenter),
            nullptr);
  // This makes 1.6 seconds since the change. The swap was done before 0.6, so the settling second
  // is over.
  rt.Run(1);
  EXPECT_TRUE(engine::EventSystem::current()->inputEnabled);
  EXPECT_NE(gm().CreateConfirmationDialog(std::string(), "t", "c", nullptr,
                                          engine::TextAnchor::UpperCenter),
            nullptr);
}

// A scene whose load step or foreground step fails.
class FailingScene : public MenuScene {
 public:
  // False makes the load step throw; true lets it pass so that the foreground step is reached and
  // throws. It is static because the scene component is created by the registered builder, so the
  // test has no instance to set beforehand.
  static inline bool failForeground = false;
  void OnLoaded(const CustomData& data) override {
    if (!failForeground) throw std::runtime_error("load failed");
    MenuScene::OnLoaded(data);
  }
  void OnBecomeForeground() override { throw std::runtime_error("foreground failed"); }
};

TEST_F(Scenes, ASceneWhoseLoadStepThrowsStillTakesInput) {
  // The builder is registered under a name first, as ChangeScene finds its target by name.
  rt->scenes().Register("Failing", [](engine::Scene& s) { BuildScene<FailingScene>(s, true); });
  StartMenu();
  for (bool foreground : {false, true}) {
    SCOPED_TRACE(foreground ? "foreground throws" : "load throws");
    FailingScene::failForeground = foreground;
    sc().ChangeScene("Failing");
    rt.Run(2);
    // A failed step does not roll the change back: the failing scene stays the active one and has
    // to be usable.
    ASSERT_EQ(rt->scenes().activeScene()->name(), "Failing");
    EXPECT_TRUE(engine::EventSystem::current()->inputEnabled);
    EXPECT_TRUE(engine::EventSystem::current()->object().Get<engine::InputModule>()->enabled());
    // Leaving for Menu makes the second round build a new Failing scene, which then reads the
    // changed flag.
    sc().ChangeScene("Menu");
    rt.Run(2);
  }
  // The flag outlives the test, so it is put back for whoever builds this scene next.
  FailingScene::failForeground = false;
}

// The three changes start at 0, 0.1 and 0.5 seconds, each before the one before it has settled.
// The last target wins, and its scene must have been loaded a single time.
TEST_F(Scenes, OverlappingChangesLeaveNoCoverAndLoadOnce) {
  StartMenu();
  sc().ChangeScene("Other");
  rt.Run(0.1);
  sc().ChangeScene("Menu");
  rt.Run(0.4);
  sc().ChangeScene("Other");
  rt.Run(3);
  EXPECT_FALSE(CoverUp());
  EXPECT_EQ(rt->scenes().activeScene()->name(), "Other");
  EXPECT_EQ(scene().loads.size(), 1u);
}

TEST_F(Scenes, ARootCanvasWithoutTheTagIsStillFound) {
  // The argument leaves the canvas without its usual tag, so the controller has to find the game
  // scene some other way and still run its load and foreground steps.
  StartMenu("Untagged");
  ASSERT_NE(sc().CurrentGameScene(), nullptr);
  EXPECT_EQ(scene().loads.size(), 1u);
  EXPECT_TRUE(scene().IsForeground());
}

TEST_F(Scenes, TheFadeAndLoadHappenWithoutAnAudioController) {
  StartMenu();
  // The frame after Destroy lets the removal take effect, and the assertion makes sure that the
  // change below really runs with no audio controller.
  engine::Object::Destroy(*AudioController::instance());
  rt.Frame();
  ASSERT_EQ(AudioController::instance(), nullptr);
  sc().ChangeScene("Other");
  rt.Run(2);
  EXPECT_EQ(rt->scenes().activeScene()->name(), "Other");
  EXPECT_FALSE(CoverUp());
}

TEST_F(Scenes, TheMusicFadesDownAndUpAroundTheSwap) {
  StartMenu();
  auto& mixer = AudioController::instance()->mixer();
  sc().ChangeScene("Other");
  // At 0.27 seconds the volume is close to its lowest point around the swap; by 0.67 it must be
  // back at exactly full.
  rt.Run(0.27);
  EXPECT_LT(mixer.Volume(engine::kMusicGroup), 0.1f);
  rt.Run(0.4);
  EXPECT_FLOAT_EQ(mixer.Volume(engine::kMusicGroup), 1.f);
}

TEST_F(Scenes, OpenersPushOrChangeUnlessTheSceneWiredTheirClick) {
  StartMenu();
  engine::Object& holder = scene().object().AddChild("Buttons");
  // The components are added and set up under an inactive holder, so the listener and isPush are
  // already in place when the holder is activated.
  holder.SetActive(false);
  auto& wired = holder.Add<SceneOpener>();
  std::vector<std::string> asked;
  wired.m_OnClick.Add([&](SceneOpener& o) { asked.push_back(o.targetScene); });
  auto& pusher = holder.Add<SceneOpener>();
  pusher.isPush = true;
  auto& backer = holder.Add<SceneBacker>();
  holder.SetActive(true);

  wired.OpenScene("Other");
  // In 0.6 seconds an unwired opener would have swapped the scene, as the settling test shows, so
  // finding Menu still active means that no change was started.
  rt.Run(0.6);
  EXPECT_EQ(asked, std::vector<std::string>{"Other"});
  EXPECT_EQ(rt->scenes().activeScene()->name(), "Menu") << "the wired listener decides";

  pusher.OpenScene("Other");
  rt.Run(2);
  EXPECT_EQ(sc().GetLastSceneName(), "Menu");
  (void)backer;
  // The menu's objects are gone; a back button on the new scene goes back.
  engine::Object& back = scene().object().AddChild("Back");
  // OnBack() is called directly in place of a click. It pops Menu, the one entry the pusher left,
  // which is why no last scene remains afterwards.
  back.Add<SceneBacker>().OnBack();
  rt.Run(2);
  EXPECT_EQ(rt->scenes().activeScene()->name(), "Menu");
  EXPECT_FALSE(sc().GetLastSceneName());
}

}  // namespace
}  // namespace tw::test
