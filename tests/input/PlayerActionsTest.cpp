/*
 * Feeds made-up pad and key events into the input fixture and checks what the actions of a
 * PlayerActionSet report. The tests send events first, then run rt.Frame(), and only then read
 * presses, releases and values, because an action takes up its input when a frame runs. A press or
 * release edge is readable for one frame, while IsPressed lasts as long as the input is held.
 * Events stay in force until their opposite is sent, so later steps build on buttons left down
 * earlier.
 */
#include <gtest/gtest.h>

#include "engine/input/PlayerActionSet.h"
#include "input/InputFixture.h"

using namespace tw::engine;
using T = InputControlType;

namespace {

class PlayerActions : public tw::test::InputFixture {
 protected:
  // Pad 1 has to be announced before FindPad can return it, hence the order of the two calls.
  PlayerActions() {
    Pad(Added(1));
    pad = input.FindPad(1);
  }
  PadDevice* pad;
};

TEST_F(PlayerActions, BindingsCanBeChangedAndReadFromTheSetsDevice) {
  PlayerActionSet set;
  PlayerAction& jump = set.CreateAction("Jump");
  EXPECT_EQ(set.Find("Jump"), &jump);
  EXPECT_TRUE(jump.AddBinding(ActionBinding::Of(T::Action1)));
  // An equal binding is refused, so Action1 is held once and a single ReplaceBinding further down
  // removes it entirely.
  EXPECT_FALSE(jump.AddBinding(ActionBinding::Of(T::Action1)));
  jump.AddBinding(ActionBinding::Of(Key::Space));

  Pad(Button(1, PadButton::South, true));
  rt.Frame();
  EXPECT_TRUE(jump.WasPressed());
  // No event comes in between: the south button is still down, but its press edge has passed.
  rt.Frame();
  EXPECT_TRUE(jump.IsPressed());
  EXPECT_FALSE(jump.WasPressed());

  // Rebound to the east button: the held south button no longer counts.
  EXPECT_TRUE(jump.ReplaceBinding(ActionBinding::Of(T::Action1), ActionBinding::Of(T::Action2)));
  // South never goes up. The release comes from the binding that went away, seen at the next
  // frame.
  rt.Frame();
  EXPECT_TRUE(jump.WasReleased());
  Pad(Button(1, PadButton::East, true));
  rt.Frame();
  EXPECT_TRUE(jump.WasPressed());
  EXPECT_FLOAT_EQ(jump.Value(), 1);
  Pad(Button(1, PadButton::East, false));

  // Keys count whatever the device; a set pinned to another device ignores the pad.
  Press(Key::Space, true);
  Pad(Added(2));
  // Pad 2 has nothing pressed, so only Space can hold the action now. Once Space goes up, the
  // action is released although East is still down on pad 1.
  set.SetDevice(input.FindPad(2));
  Pad(Button(1, PadButton::East, true));
  rt.Frame();
  EXPECT_TRUE(jump.IsPressed());
  Press(Key::Space, false);
  rt.Frame();
  EXPECT_FALSE(jump.IsPressed());
  // East on pad 1 has been held since before the removal, so the action is pressed again without a
  // new event.
  Pad(Removed(2));
  rt.Frame();
  EXPECT_TRUE(jump.IsPressed()) << "a removed device gives way to the active one";
}

TEST_F(PlayerActions, ListeningBindsTheNextPressUnlessTheDecisionRefusesIt) {
  PlayerActionSet set;
  PlayerAction& hit = set.CreateAction("Hit");
  set.listenOptions.decide = [](const PlayerAction&, const ActionBinding& b) {
    if (b == ActionBinding::Of(Key::Escape)) return PlayerActionSet::Verdict::Cancel;
    if (b == ActionBinding::Of(T::Start)) return PlayerActionSet::Verdict::Reject;
    return PlayerActionSet::Verdict::Accept;
  };
  std::vector<std::string> log;
  set.bindingAdded.Add([&](PlayerAction&, const ActionBinding& b) {
    log.push_back("+" + std::string(ControlTypeName(b.control)));
  });
  set.bindingRejected.Add([&](PlayerAction&, const ActionBinding&) { log.push_back("-"); });
  set.SetDevice(pad);

  hit.ListenForBinding();
  Pad(Button(1, PadButton::Start, true));
  rt.Frame();
  EXPECT_TRUE(hit.listening());
  // Start is still down here, yet it is not offered a second time: the log holds a single "-"
  // before "+Action4".
  Pad(Button(1, PadButton::North, true));
  rt.Frame();
  EXPECT_FALSE(hit.listening());
  EXPECT_EQ(hit.bindings(), (std::vector{ActionBinding::Of(T::Action4)}));
  EXPECT_TRUE(hit.IsPressed()) << "the found press already counts";

  hit.ListenForBinding();
  Press(Key::Escape, true);
  rt.Frame();
  EXPECT_FALSE(hit.listening());
  EXPECT_EQ(hit.bindings().size(), 1u);
  // The first "-" is the rejected Start, after which listening went on; the last is Escape, whose
  // Cancel also reports a rejection but ends the listening.
  EXPECT_EQ(log, (std::vector<std::string>{"-", "+Action4", "-"}));
}

TEST_F(PlayerActions, TwoAxisActionCombinesItsFourActions) {
  PlayerActionSet set;
  auto& left = set.CreateAction("Move Left");
  auto& right = set.CreateAction("Move Right");
  auto& up = set.CreateAction("Move Up");
  auto& down = set.CreateAction("Move Down");
  left.AddBinding(ActionBinding::Of(T::LeftStickLeft));
  right.AddBinding(ActionBinding::Of(T::LeftStickRight));
  up.AddBinding(ActionBinding::Of(T::LeftStickUp));
  down.AddBinding(ActionBinding::Of(T::LeftStickDown));
  // Each axis takes its negative action first: left, right for x, then down, up for y. Swapping
  // the last two would flip the sign of y.
  auto& move = set.CreateTwoAxisAction("Move", left, right, down, up);
  EXPECT_EQ(move.Value(), (Vec2{0, 0}));
  Pad(Axis(1, PadAxis::LeftX, -0.75f));
  // A positive raw LeftY means down, so 0.5 drives LeftStickDown and the combined y comes out as
  // -0.5.
  Pad(Axis(1, PadAxis::LeftY, 0.5f));
  Pad(Button(1, PadButton::South, true));
  rt.Frame();
  EXPECT_FLOAT_EQ(move.Value().x, -0.75f);
  EXPECT_FLOAT_EQ(move.Value().y, -0.5f);
  EXPECT_TRUE(move.IsPressed());
}

}  // namespace
