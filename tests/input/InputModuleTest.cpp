/*
 * Checks how InputModule turns the active device's controls into moves, submits and cancels on a
 * navigation target. A fake target on the same object logs each call as a word, and the tests
 * compare that log after stepping frames. Repeats depend on elapsed time, so the number of frames
 * run is part of each expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputModule.h"
#include "engine/input/TouchButton.h"
#include "input/InputFixture.h"

using namespace tw::engine;

namespace {

struct FakeEventSystem : Component, INavigationTarget {
  std::vector<std::string> log;
  void Navigate(NavDirection d) override {
    // Indexed by the direction's number, so the names must keep the order of NavDirection.
    static const char* names[] = {"Up", "Down", "Left", "Right"};
    log.push_back(names[static_cast<int>(d)]);
  }
  void Submit() override { log.push_back("Submit"); }
  void Cancel() override { log.push_back("Cancel"); }
};

class InputModuleNav : public tw::test::InputFixture {
 protected:
  InputModuleNav() {
    Object& o = scene().CreateRoot("EventSystem");
    ui = &o.Add<FakeEventSystem>();
    module = &o.Add<InputModule>();
    // Runs before any input is sent, so the tests begin with a started module and an empty log.
    rt.Frame();  // the module's start
  }
  FakeEventSystem* ui;
  InputModule* module;
};

TEST_F(InputModuleNav, HeldDirectionRepeatsAfterTheDelayThenAtTheInterval) {
  Press(Key::Down, true);
  rt.Frame();
  EXPECT_EQ(ui->log.size(), 1u);
  rt.Run(0.5 - 1.0 / 60);  // just short of the delay
  EXPECT_EQ(ui->log.size(), 1u);
  rt.Frame();
  EXPECT_EQ(ui->log.size(), 2u);
  // The second move came at 0.5 seconds, so 0.3 more brings moves at 0.6, 0.7 and 0.8: two entries
  // become five.
  rt.Run(0.3);
  EXPECT_EQ(ui->log.size(), 5u);
  EXPECT_EQ(ui->log.back(), "Down");

  // A new direction moves at once and waits the whole delay again.
  Press(Key::Down, false);
  Press(Key::Right, true);
  rt.Frame();
  EXPECT_EQ(ui->log.back(), "Right");
  rt.Run(0.4);
  EXPECT_EQ(ui->log.size(), 6u);

  // Game time stopped (a pause menu) does not stop the repeat.
  rt->SetTimeScale(0);
  // Right has been held for 0.4 seconds already. Another 0.2 passes the repeats at 0.5 and 0.6,
  // taking the log from six to eight.
  rt.Run(0.2);
  EXPECT_EQ(ui->log.size(), 8u);
}

TEST_F(InputModuleNav, SubmitAndCancelComeFromTheActivePadOrKeyboardOnly) {
  Press(Key::Enter, true);
  rt.Frame();
  Press(Key::Enter, false);
  Pad(Added(1));
  Pad(Button(1, PadButton::South, true));
  rt.Frame();
  Pad(Button(1, PadButton::East, true));
  Pad(Axis(1, PadAxis::LeftX, -0.9f));
  rt.Frame();
  // South stays down through the last frame yet submits once, as a submit comes from the press and
  // not from holding. Within that frame the move is logged before the cancel.
  EXPECT_EQ(ui->log, (std::vector<std::string>{"Submit", "Submit", "Left", "Cancel"}));

  // Touch taken up while the stick is held: the stick is ignored from then on.
  ui->log.clear();
  scene().CreateRoot("Pad").Add<TouchButton>().offset = {50, 50};
  input.HandlePointer({1, PointerEvent::Phase::Down, {50, 590}});
  // A full second is longer than the repeat delay, so a stick that still counted would have logged
  // a move.
  rt.Run(1);
  ASSERT_EQ(input.ActiveDevice().kind(), DeviceKind::Touch);
  EXPECT_TRUE(ui->log.empty());
}

TEST_F(InputModuleNav, DisabledModuleDrivesNothingAndKeepsPointersFromTheUi) {
  EXPECT_TRUE(InputModule::UiInputAllowed());
  module->SetEnabled(false);
  EXPECT_FALSE(InputModule::UiInputAllowed());
  Press(Key::Up, true);
  rt.Frame();
  EXPECT_TRUE(ui->log.empty());
  module->SetEnabled(true);
  EXPECT_TRUE(InputModule::UiInputAllowed());
  // No new key event is sent: Up has been down since the module was disabled.
  rt.Frame();
  EXPECT_EQ(ui->log, (std::vector<std::string>{"Up"})) << "a held key moves once re-enabled";

  // Without focus only an always-active module works on.
  input.SetFocused(false);
  Pad(Added(1));
  Pad(Button(1, PadButton::DPadLeft, true));
  rt.Frame();
  // The one entry is still the earlier Up; the pad's Left was dropped.
  EXPECT_EQ(ui->log.size(), 1u);
  module->alwaysActive = true;
  Pad(Button(1, PadButton::DPadLeft, false));
  // A different direction, so the new entry cannot be mistaken for the Left that was ignored.
  Pad(Button(1, PadButton::DPadRight, true));
  rt.Frame();
  EXPECT_EQ(ui->log.back(), "Right");
}

}  // namespace
