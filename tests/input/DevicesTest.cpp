/*
 * Feeds key and pad events to the input manager and reads back what its devices report. Events go
 * in through the fixture's Press and Pad, and rt.Frame() commits them, so checks on WasPressed and
 * WasReleased hold for that one frame. The tests also follow the active device: fresh input moves
 * that role between keyboard and pads, and removing the active pad hands it on at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchButton.h"
#include "input/InputFixture.h"

using namespace tw::engine;
using T = InputControlType;

namespace {

class Devices : public tw::test::InputFixture {};

// Takes each number to a type, the type to its name, the name back to the type and the type back
// to its number, so a change in any one of the tables breaks the round trip.
TEST(ControlTypes, StoredNumbersAndNamesRoundTrip) {
  struct Row {
    int number;
    const char* name;
  };
  const Row rows[] = {
      {0, "None"},         {1, "LeftStickUp"},  {5, "LeftStickButton"}, {10, "RightStickButton"},
      {14, "DPadRight"},   {15, "LeftTrigger"}, {18, "RightBumper"},    {19, "Action1"},
      {30, "Action12"},    {100, "Back"},       {101, "Start"},         {114, "Minus"},
      {154, "GearDown"},   {210, "POVRight"},   {261, "RightSR"},       {300, "Command"},
      {301, "LeftStickX"}, {306, "DPadY"},      {400, "Analog0"},       {419, "Analog19"},
      {500, "Button0"},    {513, "Button13"},   {520, "Count"}};
  for (const Row& r : rows) {
    auto type = ControlTypeFromNumber(r.number);
    ASSERT_TRUE(type) << r.number;
    EXPECT_EQ(ControlTypeName(*type), r.name) << r.number;
    EXPECT_EQ(ControlTypeFromName(r.name), type);
    EXPECT_EQ(ControlTypeNumber(*type), r.number);
  }
  // Numbers just outside the used ranges: 30, 114, 419 and 520 are valid above, while 31, 115, 420
  // and 521 must give no type.
  for (int gap : {31, 99, 115, 420, 521, -1}) EXPECT_FALSE(ControlTypeFromNumber(gap)) << gap;
  auto all = AllControlTypes();
  // Strictly less, so the list must be sorted and free of duplicates.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].type, all[i].type);
}

TEST_F(Devices, KeyboardBecomesActiveOnItsPadKeysButNotOnPlainKeys) {
  struct Row {
    Key key;
    bool activates;
    T control;
  };
  const Row rows[] = {
      {Key::Escape, false, T::None}, {Key::Tab, false, T::None},       {Key::Space, false, T::None},
      {Key::Up, true, T::DPadUp},    {Key::Right, true, T::DPadRight}, {Key::Z, true, T::Action1},
      {Key::X, true, T::Action2},    {Key::C, true, T::Action3},       {Key::A, true, T::Action4},
      {Key::S, true, T::LeftBumper}, {Key::D, true, T::RightBumper},   {Key::Enter, true, T::Start},
  };
  for (const Row& r : rows) {
    // A pad press makes the pad active at the start of each row, so the keyboard has to win the
    // role back with the row's key.
    Pad(Added(7));
    Pad(Button(7, PadButton::South, true));
    rt.Frame();
    ASSERT_EQ(input.ActiveDevice().kind(), DeviceKind::Pad);
    Press(r.key, true);
    rt.Frame();
    // Checks both outcomes at once: Up must move the role to the keyboard, while Escape must leave
    // it with the pad.
    EXPECT_EQ(input.ActiveDevice().kind() == DeviceKind::Keyboard, r.activates)
        << static_cast<int>(r.key);
    EXPECT_TRUE(Keyboard::GetKeyDown(r.key)) << "a plain key is still readable";
    if (r.control != T::None) {
      EXPECT_TRUE(input.keyboard().Control(r.control).WasPressed());
    }
    Press(r.key, false);
    // The pad goes away again so that the next row can attach it anew under the same id.
    Pad(Removed(7));
    rt.Frame();
  }
  // The table can change; a key held across the change feeds its new control at once.
  Press(Key::Q, true);
  // The new table replaces the old one whole: Q now feeds RightTrigger, and Z, absent from it, no
  // longer feeds Action1 below.
  input.keyboard().SetBindings({{Key::Q, T::RightTrigger}});
  rt.Frame();
  EXPECT_TRUE(input.keyboard().Control(T::RightTrigger).WasPressed());
  EXPECT_EQ(input.ActiveDevice().kind(), DeviceKind::Keyboard);
  Press(Key::Z, true);
  rt.Frame();
  EXPECT_FALSE(input.keyboard().Control(T::Action1).IsPressed());
}

TEST_F(Devices, WentDownLastsOneFrameAndATapWithinAFrameIsNotLost) {
  const InputControl& z = input.keyboard().Control(T::Action1);
  Press(Key::Z, true);
  rt.Frame();
  EXPECT_TRUE(z.IsPressed() && z.WasPressed());
  rt.Frame();
  EXPECT_TRUE(z.IsPressed());
  EXPECT_FALSE(z.WasPressed());
  Press(Key::Z, false);
  rt.Frame();
  EXPECT_TRUE(z.WasReleased());
  EXPECT_FALSE(z.IsPressed());
  rt.Frame();
  EXPECT_FALSE(z.WasReleased());

  // Down and up between two frames: held for one frame, released the next.
  Press(Key::Z, true);
  // Both events arrive before a single commit. If only the final state were kept, the key would
  // look untouched and the tap would vanish.
  Press(Key::Z, false);
  rt.Frame();
  EXPECT_TRUE(z.WasPressed());
  EXPECT_TRUE(Keyboard::GetKeyDown(Key::Z));
  rt.Frame();
  EXPECT_TRUE(z.WasReleased());
  EXPECT_FALSE(Keyboard::GetKey(Key::Z));
}

TEST_F(Devices, PadHotPlugAndRemovalFallsBackAndTakesItsPressesWithIt) {
  std::vector<std::string> log;
  input.deviceAttached.Add([&](InputDevice& d) { log.push_back("+" + d.name()); });
  input.deviceDetached.Add([&](InputDevice& d) { log.push_back("-" + d.name()); });
  input.activeDeviceChanged.Add([&](InputDevice& d) { log.push_back("*" + d.name()); });

  EXPECT_EQ(input.ActiveDevice().name(), "None");
  Pad(Added(3, "Arcade Stick"));
  Pad(Added(3, "Arcade Stick"));  // a repeated notice adds nothing
  // Two devices are there without any pad, as the count after the removal shows, so one attached
  // pad makes three.
  EXPECT_EQ(input.Devices().size(), 3u);
  Pad(Button(3, PadButton::South, true));
  Pad(Axis(3, PadAxis::LeftY, -1));  // pads report up as negative
  rt.Frame();
  // This reference is for use before the removal only; afterwards the test asks for the active
  // device afresh.
  InputDevice& pad = input.ActiveDevice();
  EXPECT_EQ(pad.name(), "Arcade Stick");
  EXPECT_TRUE(pad.Control(T::Action1).IsPressed());
  EXPECT_EQ(pad.Direction(), (Vec2{0, 1}));

  Pad(Removed(3));
  // No frame runs between the removal and this check: the fallback happens while the event is
  // handled, not at the next commit.
  EXPECT_EQ(input.ActiveDevice().name(), "None");
  EXPECT_EQ(input.Devices().size(), 2u);
  rt.Frame();
  EXPECT_FALSE(input.ActiveDevice().Control(T::Action1).IsPressed());
  // The order matters: a pad is announced before it becomes active, and its detachment is reported
  // before the device that takes over. The single plus entry shows that the repeated notice raised
  // no second event.
  EXPECT_EQ(log,
            (std::vector<std::string>{"+Arcade Stick", "*Arcade Stick", "-Arcade Stick", "*None"}));

  // With an on-screen control shown, touch takes over instead.
  scene().CreateRoot("Pad").Add<TouchButton>();
  Pad(Added(4));
  Pad(Button(4, PadButton::Start, true));
  rt.Frame();
  Pad(Removed(4));
  EXPECT_EQ(input.ActiveDevice().name(), "Touch Input Device");
}

TEST_F(Devices, FocusLossReleasesEverythingHeld) {
  Pad(Added(1));
  Pad(Button(1, PadButton::East, true));
  Pad(Axis(1, PadAxis::RightTrigger, 1));
  Press(Key::Left, true);
  Press(Key::Escape, true);
  rt.Frame();
  InputDevice& pad = *input.FindPad(1);
  // Everything must be held first, or the release checks below would prove nothing.
  ASSERT_TRUE(pad.Control(T::Action2).IsPressed() && pad.Control(T::RightTrigger).IsPressed());
  ASSERT_TRUE(Keyboard::GetKey(Key::Escape));

  input.SetFocused(false);
  // The release shows up as an ordinary one on the next frame, so code that waits for WasReleased
  // or GetKeyUp still gets its signal, though no up event was sent.
  rt.Frame();
  EXPECT_TRUE(pad.Control(T::Action2).WasReleased());
  EXPECT_FALSE(pad.AnyPressed());
  EXPECT_FALSE(input.keyboard().AnyPressed());
  EXPECT_TRUE(Keyboard::GetKeyUp(Key::Escape));
  EXPECT_EQ(input.keyboard().Direction(), (Vec2{0, 0}));
}

TEST_F(Devices, RecognisedPadsUseTheStandardLayoutAndOthersTheirRawControls) {
  struct Row {
    PadButton button;
    T control;
  };
  const Row rows[] = {{PadButton::South, T::Action1},
                      {PadButton::East, T::Action2},
                      {PadButton::West, T::Action3},
                      {PadButton::North, T::Action4},
                      {PadButton::LeftShoulder, T::LeftBumper},
                      {PadButton::RightShoulder, T::RightBumper},
                      {PadButton::Back, T::Back},
                      {PadButton::Start, T::Start},
                      {PadButton::DPadLeft, T::DPadLeft}};
  Pad(Added(1));
  PadDevice& pad = *input.FindPad(1);
  for (const Row& r : rows) {
    Pad(Button(1, r.button, true));
    rt.Frame();
    EXPECT_TRUE(pad.Control(r.control).WasPressed()) << ControlTypeName(r.control);
    // Letting go and running a frame ends this press before the next row begins.
    Pad(Button(1, r.button, false));
    rt.Frame();
  }
  Pad(Axis(1, PadAxis::LeftTrigger, 0.8f));
  Pad(Axis(1, PadAxis::LeftX, 0.05f));  // inside the dead zone
  rt.Frame();
  EXPECT_FLOAT_EQ(pad.Control(T::LeftTrigger).Value(), 0.8f);
  EXPECT_EQ(pad.Direction(), (Vec2{0, 0}));

  // The last argument marks the pad as not recognised, so its input stays on numbered controls.
  Pad(Added(2, "Unknown Device", false));
  Pad(Axis(2, PadAxis::LeftY, -0.4f));
  Pad(Button(2, PadButton::West, true));
  rt.Frame();
  PadDevice& raw = *input.FindPad(2);
  EXPECT_FALSE(raw.recognised());
  InputControl* analog1 = raw.FindControl("Analog 1");
  ASSERT_TRUE(analog1);
  EXPECT_EQ(analog1->type(), T::Analog1);
  // A raw axis counts as pressed by its distance from zero: -0.4 is pressed, and the value keeps
  // its sign instead of being turned round as a stick's up is on a recognised pad.
  EXPECT_TRUE(analog1->IsPressed());
  EXPECT_FLOAT_EQ(analog1->Value(), -0.4f);
  // West arrives as Button2 here, not as the Action3 it feeds on a recognised pad.
  EXPECT_TRUE(raw.Control(T::Button2).IsPressed());
  EXPECT_FALSE(raw.Control(T::Action3).IsPressed());
  // The first pad's trigger is still at 0.8, since no event reset it, yet the newer input on the
  // second pad decides which one is active.
  EXPECT_EQ(input.ActiveDevice().name(), "Unknown Device");
}

}  // namespace
