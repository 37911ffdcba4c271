// Walks the demonstration the way a player would: real pointer presses on the shown controls move
// through its panels, the custom popup and the stock popups, the waiting indicator, the toast and
// the change to the second scene and back.
#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include "utility/MyRandom.h"
#include "utility/demo/TestCustomPopup.h"
#include "utility/demo/TestPoolPanel.h"
#include "utility/ui/MyUIDialogWith2Buttons.h"
#include "utilityui/MyUIFixture.h"

namespace tw::test {
namespace {

using Utility::EPanelID;
using Utility::EPopupID;
using Utility::ESceneID;

// Adds to the fixture short ways to ask which panel and popups are open and what has been logged.
// The tests press controls by name and then run frames, because a change of panel, popup or scene
// needs time to finish before it can be checked.
class DemonstrationWalk : public MyUIFixture {
 protected:
  EPanelID Current() {
    auto* p = ui().CurrentPanel();
    // No current panel is reported as Empty, so a comparison fails with a readable value and not
    // through a null pointer.
    return p ? p->ID() : EPanelID::Empty;
  }
  std::vector<EPopupID> OpenPopups() {
    std::vector<EPopupID> out;
    for (auto& p : ui().ListPopup())
      if (p) out.push_back(p->ID());
    return out;
  }
  bool Contains(const std::string& line) {
    // The lines are copied once, since begin and end taken from two calls would belong to
    // different vectors.
    auto l = lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  // The worker thread runs on real time; give it up to two seconds.
  bool EventuallyContains(const std::string& line) {
    // The limit uses the real clock because stepping game frames does not make the worker thread
    // advance.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!Contains(line) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Contains(line);
  }
};

TEST_F(DemonstrationWalk, PanelsFollowTheMenuAndTheBackButton) {
  StartDemo();
  ASSERT_EQ(rt->scenes().activeScene()->name(), "MainMenu");
  ASSERT_EQ(Current(), EPanelID::MainMenuPanel);
  EXPECT_NE(Shown("MainHUDPanel"), nullptr);
  EXPECT_EQ(Shown("Timer")->Find("Text")->Get<engine::Text>()->text(), "Timer");

  Tap("Timer");
  rt.Run(0.2);
  EXPECT_EQ(Current(), EPanelID::TimerPanel);
  EXPECT_EQ(Shown("MainMenuPanel"), nullptr);
  const std::string running = TextOf("Text");
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix. The percentage is left open because it depends on the frame.
  EXPECT_EQ(running.rfind("timer ", 0), 0u) << running;
  EXPECT_NE(running.find("%\ntask running..."), std::string::npos) << running;
  rt.Run(3);
  EXPECT_EQ(TextOf("Text"), "timer 100%\ntask done");
  EXPECT_TRUE(Contains("down"));
  EXPECT_TRUE(Contains("up"));
  EXPECT_TRUE(Contains("click"));
  // The wait is for the callback's line. The job's own line is then expected without another wait,
  // so it must be logged no later than the callback's.
  EXPECT_TRUE(EventuallyContains("ThreadCallback"));
  EXPECT_TRUE(Contains("ThreadJob"));

  // History [MainMenu, Timer]: back shows the menu.
  Tap("Back");
  rt.Run(0.2);
  EXPECT_EQ(Current(), EPanelID::MainMenuPanel);

  Tap("Macro");
  rt.Run(0.2);
  EXPECT_EQ(TextOf("Text"), "My name is Odile. I'm 25 years old.");

  Tap("Menu");
  rt.Run(0.2);
  // The pool panel places its copies without touching the library's shared random sequence.
  const auto sequence = std::tuple(Utility::MyRandom::mEvenFactor, Utility::MyRandom::mCurValue,
                                   Utility::MyRandom::mCount);
  Tap("Pool");
  rt.Run(0.2);
  ASSERT_EQ(Current(), EPanelID::PoolPanel);
  // The cast to a reference throws if the panel has another type, and the check above makes sure
  // there is a panel to dereference.
  auto& pool = dynamic_cast<Utility::TestPoolPanel&>(*ui().CurrentPanel());
  Tap("UseUI");
  Tap("UseUI");
  Tap("UseParticle");
  EXPECT_EQ(pool.TakenUI(), 2u);
  // Two UI copies and one particle copy are shown together under the same object.
  EXPECT_EQ(Shown("Pools")->childCount(), 3u);
  EXPECT_EQ(std::tuple(Utility::MyRandom::mEvenFactor, Utility::MyRandom::mCurValue,
                       Utility::MyRandom::mCount),
            sequence);
  for (int i = 0; i < 3; ++i) Tap("ReturnUI");  // the third finds the list empty
  Tap("ReturnParticle");
  EXPECT_EQ(pool.TakenUI(), 0u);
  EXPECT_EQ(pool.TakenParticles(), 0u);
  EXPECT_EQ(Shown("Pools")->childCount(), 0u);

  // The HUD's back walks the history, skipping the panel that is showing.
  Tap("Back");
  rt.Run(0.2);
  EXPECT_EQ(Current(), EPanelID::MainMenuPanel);
}

TEST_F(DemonstrationWalk, PopupsOpenStackAndCloseTogether) {
  StartDemo();
  Tap("Popup");
  rt.Run(1.0);
  ASSERT_EQ(OpenPopups(), std::vector{EPopupID::CustomPopup});
  // The newest popup is last in the list. A pointer cast gives null for another type, which the
  // next check reports.
  auto* custom = dynamic_cast<Utility::TestCustomPopup*>(ui().ListPopup().back().get());
  ASSERT_NE(custom, nullptr);
  // The expected text is worked out from the popup's live count, so the test does not depend on
  // how many frames have run.
  EXPECT_EQ(TextOf("Content"), std::to_string(custom->Count() / 10));

  Tap("Dialog0");
  rt.Run(0.1);
  ASSERT_NE(Shown("DialogWithoutButtonsPopup"), nullptr);
  // The search starts at the dialog because the custom popup below it has a Content too, and a
  // search by name through the scenes returns the first one shown.
  EXPECT_EQ(Shown("DialogWithoutButtonsPopup")->FindDeep("Content")->Get<engine::Text>()->text(),
            "dialog without buttons");
  // The point lies near a corner of the 1136 by 640 screen, away from the message itself. TapAt is
  // used since the press is aimed at a place and not at a named control.
  TapAt({20, 20});  // the dimmed background closes the message
  rt.Run(0.1);
  EXPECT_EQ(OpenPopups(), std::vector{EPopupID::CustomPopup});

  Tap("Dialog1");
  rt.Run(0.1);
  EXPECT_EQ(OpenPopups(), (std::vector{EPopupID::CustomPopup, EPopupID::DialogWith1Button}));
  Tap("Button");
  rt.Run(0.1);
  EXPECT_EQ(OpenPopups(), std::vector{EPopupID::CustomPopup});

  Tap("Dialog2");
  rt.Run(0.1);
  engine::Object* right = Shown("ButtonRight");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->child(0)->Get<engine::Text>()->text(), "Close All");
  Tap("ButtonRight");
  rt.Run(0.1);
  // One press closes both the dialog and the custom popup beneath it, unlike the single button
  // above, which closed just its own dialog.
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(Shown("CustomPopup"), nullptr);
  EXPECT_EQ(Shown("DialogWith2ButtonsPopup"), nullptr);
}

TEST_F(DemonstrationWalk, WaitingIndicatorAndToastComeAndGo) {
  StartDemo();
  Tap("WaitingPopup");
  // The root is kept and asked again later, so hiding the indicator has to switch the object off
  // and not destroy it.
  engine::Object* waiting = ui().WaitingPopup().Root();
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(waiting->activeSelf());
  EXPECT_NE(Shown("Circle"), nullptr);
  EXPECT_EQ(Shown("ThreeDots"), nullptr);
  // The indicator is still shown after 4.5 seconds and gone 0.6 seconds later, which places its
  // end at about five seconds.
  rt.Run(4.5);
  EXPECT_TRUE(waiting->activeSelf());
  rt.Run(0.6);
  EXPECT_FALSE(waiting->activeSelf());

  Tap("ToastNotification");
  engine::Object* toast = ui().ToastNotification().Root();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->activeSelf());
  EXPECT_EQ(toast->Find("BG/Text")->Get<engine::Text>()->text(), "toast");
  auto* animator = toast->Get<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), "FadeIn");
  rt.Run(2.0);
  EXPECT_FALSE(ui().ToastNotification().RemainingTime().has_value());
  // Either state is accepted, since the fade-out may still be playing or may have ended by this
  // frame.
  EXPECT_TRUE(animator->currentState() == "FadeOut" || !animator->IsPlaying());
}

TEST_F(DemonstrationWalk, TheCustomPopupChangesSceneAndTheSplashLeadsBack) {
  StartDemo();
  Tap("Popup");
  rt.Run(0.1);
  Tap("SceneWith");
  rt.Run(0.5);
  ASSERT_EQ(rt->scenes().activeScene()->name(), "Gameplay");
  EXPECT_EQ(ui().CurrentScene()->ID(), ESceneID::Gameplay);
  EXPECT_EQ(ui().CurrentPanel()->ID(), EPanelID::SplashPanel);
  // The popup that started the change must not stay open in the new scene.
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(Shown("MainHUDPanel"), nullptr);  // the second scene has no HUD

  Tap("MainMenuScene");
  rt.Run(0.5);
  ASSERT_EQ(rt->scenes().activeScene()->name(), "MainMenu");
  EXPECT_EQ(ui().CurrentPanel()->ID(), EPanelID::MainMenuPanel);
  EXPECT_NE(Shown("MainHUDPanel"), nullptr);
  // The start component of the reloaded scene does not start the framework again.
  EXPECT_TRUE(Utility::MyUIStart::IsStarted());

  // The second trip starts from the reloaded menu, so it also shows that the popup opens again
  // after a scene change. This button leads to the same scene but with no panel shown.
  Tap("Popup");
  rt.Run(0.1);
  Tap("SceneWithout");
  rt.Run(0.5);
  ASSERT_EQ(rt->scenes().activeScene()->name(), "Gameplay");
  EXPECT_EQ(ui().CurrentPanel(), nullptr);
  EXPECT_EQ(Shown("SplashScreenPanel"), nullptr);
  // The message after the check is evaluated only when it fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace tw::test
