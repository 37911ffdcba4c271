// The screen framework's machines, stepped frame by frame on probe screens in a probe scene of
// their own: which step runs in which frame, the spread of the panel inits, the panel history,
// popups replacing each other, and the error lines.
#include "engine/ui/CanvasScaler.h"
#include "utility/MyObjectTemplates.h"
#include "utilityui/MyUIFixture.h"

namespace tw::test {
namespace {

using Utility::EBaseState;
using Utility::EPanelID;
using Utility::EPopupID;
using Utility::ESceneID;
using Utility::ESceneState;
using Utility::MyUIPanel;
using Utility::MyUIPopup;
using Utility::MyUIScene;

std::vector<std::string> gSteps;

// Records every step it is given.
class ProbePanel : public MyUIPanel {
 public:
  ProbePanel(EPanelID id, std::string name, bool initWhenLoad, bool hud = false)
      : MyUIPanel(id, std::move(name), initWhenLoad, false, hud) {}
  void OnUIInit() override {
    MyUIPanel::OnUIInit();
    gSteps.push_back(TemplateName() + ":init");
  }
  void OnUIEnter() override {
    MyUIPanel::OnUIEnter();
    gSteps.push_back(TemplateName() + ":enter");
  }
  bool OnUIVisible() override {
    gSteps.push_back(TemplateName() + ":visible");
    return true;
  }
  void OnUIUpdate(float) override { gSteps.push_back(TemplateName() + ":update"); }
  void OnUIExit() override { gSteps.push_back(TemplateName() + ":exit"); }
  bool OnUIInvisible() override {
    gSteps.push_back(TemplateName() + ":invisible");
    return true;
  }
  void OnDestroy() override {
    MyUIPanel::OnDestroy();
    gSteps.push_back(TemplateName() + ":destroy");
  }
};

class MyUIManagerMachines : public MyUIFixture {
 protected:
  void SetUp() override {
    gSteps.clear();
    rt->scenes().Register("Probe", [](engine::Scene& s) {
      for (const char* name : {"Canvas", "CanvasOnTop"}) {
        engine::Object& c = s.CreateRoot(name);
        c.Add<engine::Canvas>();
        c.Add<engine::CanvasScaler>();
      }
    });
    for (const char* name : {"A", "B", "C", "D", "E", "H"})
      Utility::MyObjectTemplates::Register(std::string("Templates/UI/Panels/") + name,
                                           [](engine::Object& root) { root.AddChild("Inside"); });
  }
  void TearDown() override { gSteps.clear(); }

  // A probe scene under the id that the demonstration leaves free.
  MyUIScene& AddProbeScene(const std::vector<std::shared_ptr<MyUIPanel>>& panels) {
    auto scene = std::make_shared<MyUIScene>(ESceneID::SplashScreen, "Probe");
    for (auto& p : panels) scene->AddPanel(p);
    MyUIScene& ref = *scene;
    ui().AddScene(std::move(scene));
    return ref;
  }
  // One frame; the steps it ran.
  std::vector<std::string> Frame() {
    gSteps.clear();
    rt.Frame();
    return gSteps;
  }
  void RunUntilUpdate(MyUIScene& scene) {
    for (int i = 0; i < 30 && scene.State() != ESceneState::Update; ++i) rt.Frame();
    ASSERT_EQ(scene.State(), ESceneState::Update);
  }
  using Steps = std::vector<std::string>;

  // Probe panels A (TimerPanel) and B (MacroPanel) in the probe scene, with A shown and updating.
  struct TwoPanels {
    std::shared_ptr<ProbePanel> a, b;
  };
  TwoPanels StartWithPanelAUpdating() {
    auto a = std::make_shared<ProbePanel>(EPanelID::TimerPanel, "A", false);
    auto b = std::make_shared<ProbePanel>(EPanelID::MacroPanel, "B", false);
    MyUIScene& scene = AddProbeScene({a, b});
    rt->scenes().LoadScene("Probe");
    ui().ShowScene(ESceneID::SplashScreen, EPanelID::TimerPanel);
    RunUntilUpdate(scene);
    for (int i = 0; i < 4; ++i) rt.Frame();
    EXPECT_EQ(a->State(), EBaseState::Update);
    return {a, b};
  }
};

TEST_F(MyUIManagerMachines, APanelChangeRunsOneStepPerFrame) {
  auto [a, b] = StartWithPanelAUpdating();
  ASSERT_EQ(a->State(), EBaseState::Update);

  ui().ShowPanel(EPanelID::MacroPanel);
  // B was never loaded: exit, invisible, init, enter, visible, update.
  EXPECT_EQ(Frame(), Steps{"A:exit"});
  EXPECT_EQ(Frame(), Steps{"A:invisible"});
  EXPECT_FALSE(a->Root()->activeSelf());
  EXPECT_EQ(ui().CurrentPanel(), b.get());
  EXPECT_EQ(Frame(), Steps{"B:init"});
  EXPECT_EQ(Frame(), Steps{"B:enter"});
  EXPECT_EQ(Frame(), Steps{"B:visible"});
  EXPECT_EQ(Frame(), Steps{"B:update"});

  // A is loaded already: its enter comes in the third frame, its first update in the fifth.
  ui().ShowPanel(EPanelID::TimerPanel);
  EXPECT_EQ(Frame(), Steps{"B:exit"});
  EXPECT_EQ(Frame(), Steps{"B:invisible"});
  EXPECT_EQ(Frame(), Steps{"A:enter"});
  EXPECT_EQ(Frame(), Steps{"A:visible"});
  EXPECT_EQ(Frame(), Steps{"A:update"});
  // Showing the panel that is current and updating changes nothing.
  ui().ShowPanel(EPanelID::TimerPanel);
  EXPECT_EQ(Frame(), Steps{"A:update"});
}

TEST_F(MyUIManagerMachines, PanelInitsAreSpreadTwoPerFrameAndTheHudFollows) {
  std::vector<std::shared_ptr<MyUIPanel>> panels;
  panels.reserve(7);
  const EPanelID ids[] = {EPanelID::TimerPanel, EPanelID::MacroPanel, EPanelID::LocalizationPanel,
                          EPanelID::PoolPanel, EPanelID::DrawPanel};
  const char* names[] = {"A", "B", "C", "D", "E"};
  for (int i = 0; i < 5; ++i)
    panels.push_back(std::make_shared<ProbePanel>(ids[i], names[i], true));
  auto hud = std::make_shared<ProbePanel>(EPanelID::MainHUDPanel, "H", true, true);
  panels.push_back(hud);
  // A second HUD is refused, and the first stays.
  panels.push_back(std::make_shared<ProbePanel>(EPanelID::SplashPanel, "H", true, true));
  MyUIScene& scene = AddProbeScene(panels);
  EXPECT_EQ(scene.HUDPanel(), hud.get());
  EXPECT_EQ(scene.ListPanel().size(), 5u);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0],
            "[MyUIScene] AddPanel() - failed to add SplashPanel because each scene can only have "
            "1 HUD panel");

  rt->scenes().LoadScene("Probe");
  ui().ShowScene(ESceneID::SplashScreen, EPanelID::Empty);
  for (int i = 0; i < 30 && scene.State() != ESceneState::PosLoad; ++i) rt.Frame();
  ASSERT_EQ(scene.State(), ESceneState::PosLoad);
  EXPECT_EQ(Frame(), (Steps{"A:init", "B:init"}));
  EXPECT_EQ(Frame(), (Steps{"C:init", "D:init"}));
  // The last init, the HUD's init, and the HUD machine's first step, which finds it loaded.
  EXPECT_EQ(Frame(), (Steps{"E:init", "H:init", "H:enter"}));
  EXPECT_EQ(scene.State(), ESceneState::Update);
  EXPECT_EQ(ui().CurrentPanel(), nullptr);  // Empty: only the HUD shows
  EXPECT_EQ(Frame(), Steps{"H:visible"});
  EXPECT_EQ(Frame(), Steps{"H:update"});
}

TEST_F(MyUIManagerMachines, TheHistoryKeepsEightAndBackSkipsTheCurrentPanel) {
  StartDemo();
  auto& panels = ui().ListScene()[0]->ListPanel();
  auto id = [&](size_t i) { return panels[i]->ID(); };
  auto panel = [&](EPanelID want) {
    for (auto& p : panels)
      if (p->ID() == want) return p.get();
    return static_cast<MyUIPanel*>(nullptr);
  };
  // Entered so far: the menu panel, by the start.
  ASSERT_EQ(ui().ListPanel().size(), 1u);
  for (int i = 0; i < 9; ++i) ui().RegisterPanel(panels[i % 6].get());
  ASSERT_EQ(ui().ListPanel().size(), 8u);
  EXPECT_EQ(ui().ListPanel().front()->ID(), id(1));  // the menu and the first entry are gone

  struct Case {
    std::vector<EPanelID> history;
    EPanelID expected;
    size_t left;
  };
  const EPanelID menu = EPanelID::MainMenuPanel;  // current
  const EPanelID timer = EPanelID::TimerPanel;
  const Case cases[] = {
      {{timer, menu}, timer, 0},
      {{menu}, menu, 0},
      {{}, menu, 0},
      {{menu, timer, menu, menu}, timer, 1},
  };
  for (const Case& c : cases) {
    // Rebuild the history through the same door the enter steps use.
    while (!ui().ListPanel().empty()) (void)ui().GetPreviousPanel();
    for (EPanelID p : c.history) ui().RegisterPanel(panel(p));
    if (c.history.empty()) {
      EXPECT_EQ(ui().GetPreviousPanel(), ui().CurrentPanel());
      continue;
    }
    MyUIPanel* back = ui().GetPreviousPanel();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ID(), c.expected) << c.history.size();
    EXPECT_EQ(ui().ListPanel().size(), c.left) << c.history.size();
  }
}

TEST_F(MyUIManagerMachines, SceneShowsThatKeepOrDropTheirPanels) {
  auto [a, b] = StartWithPanelAUpdating();
  engine::Scene* loaded = rt->scenes().activeScene();

  // The current scene again: nothing reloads, the panel is let go but stays on screen.
  ui().ShowScene(ESceneID::SplashScreen, EPanelID::MacroPanel);
  EXPECT_EQ(ui().CurrentPanel(), nullptr);
  EXPECT_EQ(ui().NextPanel(), b.get());
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(rt->scenes().activeScene(), loaded);
  EXPECT_TRUE(a->Root()->activeSelf());
  ui().ShowPanel(EPanelID::MacroPanel);
  EXPECT_EQ(Frame(), Steps{"B:init"});
  for (int i = 0; i < 3; ++i) rt.Frame();

  // Another scene with a panel it lacks: the panels stay, the old one exits with the scene and
  // comes back in Init once the new scene has loaded.
  Utility::RegisterTestPlatformScenes(rt->scenes());
  ui().ShowScene(ESceneID::Gameplay, EPanelID::PoolPanel);
  EXPECT_EQ(ui().CurrentPanel(), b.get());
  EXPECT_EQ(Frame(), Steps{"B:update"});
  EXPECT_EQ(Frame(), (Steps{"B:exit", "B:invisible", "A:destroy", "B:destroy", "B:update"}));
  for (int i = 0; i < 30 && ui().CurrentScene()->ID() != ESceneID::Gameplay; ++i) rt.Frame();
  for (int i = 0; i < 30 && ui().CurrentScene()->State() != ESceneState::PosLoad; ++i) rt.Frame();
  EXPECT_EQ(rt->scenes().activeScene()->name(), "Gameplay");
  EXPECT_EQ(Frame(), Steps{"B:init"});
  EXPECT_EQ(ui().CurrentPanel(), b.get());
  EXPECT_TRUE(b->Root()->IsChildOf(*ui().Canvas()));
}

TEST_F(MyUIManagerMachines, PopupsReplaceTheirOwnKindAndLeaveTogether) {
  StartDemo();
  // Only the popup pass and the toast run before a scene exists: covered by the walk; here the
  // list itself.
  MyUIPopup* first = ui().ShowPopup(EPopupID::DialogWith1Button);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsLoaded());  // its init ran inside ShowPopup
  rt.Frame();
  MyUIPopup* second = ui().ShowPopup(EPopupID::DialogWith1Button);
  ASSERT_EQ(ui().ListPopup().size(), 1u);
  EXPECT_EQ(ui().ListPopup()[0].get(), second);
  EXPECT_EQ(second->Root(), ui().CanvasOnTop()->Find("Popups/DialogWith1ButtonPopup"));
  MyUIPopup* other = ui().ShowPopup(EPopupID::DialogWithoutButtons);
  rt.Run(0.1);
  second->Hide();
  rt.Run(0.1);  // its slot is emptied
  ASSERT_EQ(ui().ListPopup().size(), 2u);
  EXPECT_EQ(ui().ListPopup()[0], nullptr);
  ui().HideAllPopups(true);
  EXPECT_EQ(other->State(), EBaseState::Exit);
  rt.Run(0.1);
  EXPECT_EQ(ui().ListPopup()[1], nullptr);
  EXPECT_FALSE(ui().CanvasOnTop()->Find("Popups/DialogWithoutButtonsPopup")->activeSelf());

  const size_t before = errors().size();
  EXPECT_EQ(ui().ShowPopup(EPopupID::Empty), nullptr);
  EXPECT_EQ(ui().ShowPopup(static_cast<EPopupID>(9)), nullptr);
  ASSERT_EQ(errors().size(), before + 2);
  EXPECT_EQ(errors()[before], "[MyUIManager] _CreatePopup() - could not find setup of \"Empty\"");
  EXPECT_EQ(errors()[before + 1], "[MyUIManager] _CreatePopup() - could not find setup of \"9\"");
}

// A popup that opens another from its own update step, as an action may.
class ChainPopup : public MyUIPopup {
 public:
  using MyUIPopup::MyUIPopup;
  int updates = 0;
  void OnUIUpdate(float) override {
    if (++updates == 1) Utility::MyUIManager::Instance().ShowPopup(EPopupID::DialogWith2Buttons);
  }
};

TEST_F(MyUIManagerMachines, APopupShownDuringThePassIsNotSteppedTwiceOrPassedOver) {
  StartDemo();
  MyUIPopup* a = ui().ShowPopup(EPopupID::DialogWithoutButtons);
  a->Hide();
  rt.Run(0.1);  // leaves an empty slot at the front
  ASSERT_EQ(ui().ListPopup()[0], nullptr);
  ui().ShowPopup(EPopupID::DialogWith1Button);
  // Put a chaining popup in the list by hand, in the state that runs its update.
  Utility::MyObjectTemplates::Register("Templates/UI/Popups/Chain", [](engine::Object&) {});
  auto chain = std::make_shared<ChainPopup>(EPopupID::CustomPopup, "Chain");
  chain->OnUIInit();
  chain->SetState(EBaseState::Update);
  const_cast<std::vector<std::shared_ptr<MyUIPopup>>&>(ui().ListPopup()).push_back(chain);
  rt.Frame();
  EXPECT_EQ(chain->updates, 1);
  rt.Frame();
  EXPECT_EQ(chain->updates, 2);
  EXPECT_EQ(ui().ListPopup().back()->ID(), EPopupID::DialogWith2Buttons);
  EXPECT_EQ(ui().ListPopup().back()->State(), EBaseState::Visible);
}

TEST_F(MyUIManagerMachines, TheStartShowsItsSceneAfterItsDelay) {
  struct Case {
    float delay;
    int showsInStep;  // 0: when its object starts
  };
  for (Case c : {Case{0.5f, 3}, Case{0, 0}, Case{-1, 1}}) {
    Utility::MyUIStart::ResetStarted();
    Utility::MyUIManager::DestroyInstance();
    rt->scenes().Register("Starter" + std::to_string(c.delay), [c](engine::Scene& s) {
      auto& start = s.CreateRoot("UIStart").Add<Utility::MyUIStart>();
      start.mDelayTime = c.delay;
      start.SetEnabled(false);  // the steps are driven by hand below
    });
    rt->scenes().LoadScene("Starter" + std::to_string(c.delay));
    auto* start = rt->scenes().FindObjectOfType<Utility::MyUIStart>();
    ASSERT_NE(start, nullptr);
    int step = 0;
    if (c.delay == 0) {
      // The start hook: drive it through enabling, which runs it before the first update.
      start->SetEnabled(true);
      rt.Frame();
    } else {
      while (!Utility::MyUIStart::IsStarted() && step < 10) {
        start->Step(0.2f);
        ++step;
      }
    }
    EXPECT_TRUE(Utility::MyUIStart::IsStarted());
    EXPECT_EQ(step, c.showsInStep) << c.delay;
    ASSERT_NE(ui().NextScene(), nullptr);
    EXPECT_EQ(ui().NextScene()->ID(), ESceneID::MainMenu);
  }
}

TEST_F(MyUIManagerMachines, MissingWidgetTemplatesGetAFakeStructureAndTwoLines) {
  Utility::MyObjectTemplates::Unregister("Templates/UI/Specials/WaitingPopup");
  Utility::MyObjectTemplates::Unregister("Templates/UI/Specials/ToastNotification");
  rt->scenes().LoadScene("Probe");
  // The manager registers its templates when it wakes; take them away again afterwards.
  (void)ui();
  Utility::MyObjectTemplates::Unregister("Templates/UI/Specials/WaitingPopup");
  Utility::MyObjectTemplates::Unregister("Templates/UI/Specials/ToastNotification");
  ui().ShowWaitingPopup(Utility::EWaitingPopupID::Search);
  ui().ShowToastNotification("hello", 0.f);
  const auto lines = errors();
  const std::vector<std::string> expected = {
      "[MyUIManager] _InitWaitingPopup() - could not find file "
      "\"Templates/UI/Specials/WaitingPopup\"",
      "[MyUIManager] _InitWaitingPopup() - a fake WaitingPopup created",
      "[MyUIManager] _InitToastNotification() - could not find file "
      "\"Templates/UI/Specials/ToastNotification\"",
      "[MyUIManager] _InitToastNotification() - a fake ToastNotification created"};
  EXPECT_EQ(lines, expected);
  engine::Object* waiting = ui().WaitingPopup().Root();
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->Find("Types/Search")->activeSelf());
  EXPECT_FALSE(waiting->Find("Types/Circle")->activeSelf());
  // A toast of no length without an animation controller hides at the first step.
  engine::Object* toast = ui().ToastNotification().Root();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Find("BG/Text")->Get<engine::Text>()->text(), "hello");
  EXPECT_TRUE(toast->activeSelf());
  rt.Frame();
  EXPECT_FALSE(toast->activeSelf());
  // The toast is drawn above the waiting indicator.
  EXPECT_EQ(toast->siblingIndex(), static_cast<int>(ui().CanvasOnTop()->childCount()) - 1);
  EXPECT_EQ(waiting->siblingIndex(), toast->siblingIndex() - 1);
}

}  // namespace
}  // namespace tw::test
