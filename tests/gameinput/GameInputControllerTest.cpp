/*
 * Sends keys, pad events and touches into the assembled app and reads back which console buttons
 * are set for player 1. A test queues an event through the rig, runs a frame so that the
 * controller polls it, and compares Lit() with the expected bytes. Listen switches the controller
 * off and on so that it reads the saved mapping, which is why a test with its own mapping file
 * writes it first. The switch that allows START is static, so the tests that clear it set it again
 * before they end.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchButton.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "frame/BaseGameDialog.h"
#include "gameinput/InputRig.h"

namespace {

using tw::GameInputController;
using tw::engine::Key;
using tw::engine::PadAxis;
using tw::engine::PadButton;
using B = GameInputController::BUTTON;

class Routing : public tw::test::InputRig {};

TEST_F(Routing, TheKeyboardReachesEveryConsoleButtonWithTheDefaultMapping) {
  Listen();
  struct Case {
    Key key;
    int byte;
  } cases[] = {{Key::Z, B::BTN_A},        {Key::X, B::BTN_B},       {Key::C, B::BTN_C},
               {Key::A, B::BTN_X},        {Key::S, B::BTN_Y},       {Key::D, B::BTN_Z},
               {Key::Up, B::BTN_UP},      {Key::Down, B::BTN_DOWN}, {Key::Left, B::BTN_LEFT},
               {Key::Right, B::BTN_RIGHT}};
  // Each key is released and polled before the next one goes down; otherwise its byte would still
  // be set in the next comparison.
  for (const auto& c : cases) {
    PressKey(c.key, true);
    rt.Frame();
    EXPECT_EQ(Lit(), std::vector<int>{c.byte}) << "key " << static_cast<int>(c.key);
    PressKey(c.key, false);
    rt.Frame();
    EXPECT_TRUE(Lit().empty());
  }
  // Enter is START: a short press reaches the console on its release.
  PressKey(Key::Enter, true);
  rt.Frame();
  // A held START stays undecided, because a long hold opens the pause menu instead of reaching the
  // console.
  EXPECT_TRUE(Lit().empty());
  PressKey(Key::Enter, false);
  rt.Frame();
  EXPECT_EQ(Lit(), std::vector<int>{B::BTN_START});
  // START has no release of its own to wait for: its byte is set for one frame and is gone in the
  // next.
  rt.Frame();
  EXPECT_TRUE(Lit().empty());
}

TEST_F(Routing, ACommonPadReachesEveryConsoleButton) {
  Listen();
  AddPad("Xbox 360 Controller");
  struct Case {
    PadButton button;
    int byte;
  } cases[] = {{PadButton::South, B::BTN_A},        {PadButton::East, B::BTN_B},
               {PadButton::West, B::BTN_C},         {PadButton::North, B::BTN_X},
               {PadButton::LeftShoulder, B::BTN_Y}, {PadButton::RightShoulder, B::BTN_Z},
               {PadButton::DPadUp, B::BTN_UP},      {PadButton::DPadLeft, B::BTN_LEFT}};
  for (const auto& c : cases) {
    PadPress(c.button, true);
    rt.Frame();
    EXPECT_EQ(Lit(), std::vector<int>{c.byte}) << "button " << static_cast<int>(c.button);
    PadPress(c.button, false);
    rt.Frame();
  }
  // Triggers are axes, so they are moved and not pressed. The right one shows while it is held.
  PadMove(PadAxis::RightTrigger, 1.f);
  rt.Frame();
  EXPECT_EQ(Lit(), std::vector<int>{B::BTN_REWIND});
  PadMove(PadAxis::RightTrigger, 0.f);
  // The left trigger is START in the default mapping, so it has to go back to 0 before its byte
  // appears.
  PadMove(PadAxis::LeftTrigger, 1.f);
  rt.Frame();
  PadMove(PadAxis::LeftTrigger, 0.f);
  rt.Frame();
  EXPECT_EQ(Lit(), std::vector<int>{B::BTN_START});
  EXPECT_EQ(tw::ControllerConfig::Instance()->CurrentControllerName(), "Xbox 360 Controller");
}

TEST_F(Routing, StickThresholdsAndInvertedProfiles) {
  Listen();
  AddPad("Pad");
  PadPress(PadButton::South, true);
  PadPress(PadButton::South, false);
  // The press and the release fall in the same frame, so no button is held when the stick cases
  // begin.
  rt.Frame();
  struct Case {
    float x, y;  // stick, y up
    bool invert;
    std::vector<int> lit;
  } cases[] = {{0.2f, 0.25f, false, {B::BTN_UP}},
               {0.2f, 0.1f, false, {B::BTN_RIGHT}},
               {-0.5f, -0.5f, false, {B::BTN_DOWN, B::BTN_LEFT}},
               {0.f, 0.5f, true, {B::BTN_DOWN}}};
  // Both axes decide a direction together: x = 0.2 lights RIGHT beside y = 0.1 but not beside y =
  // 0.25, and the even diagonal (-0.5, -0.5) lights two bytes.
  for (const auto& c : cases) {
    // This is set before the frame that polls the stick. In the last case y = 0.5 points up, and
    // the inverted profile turns it into DOWN.
    tw::ControllerConfig::Instance()->CurrentController().IsReverseY = c.invert;
    PadMove(PadAxis::LeftX, c.x);
    PadMove(PadAxis::LeftY, -c.y);  // pads report the vertical axis growing downwards
    rt.Frame();
    auto lit = Lit();
    // Lit() lists bytes by index and the cases name them by direction, so both sides are sorted
    // before they are compared.
    std::sort(lit.begin(), lit.end());
    auto want = c.lit;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(lit, want) << c.x << "," << c.y;
  }
}

TEST_F(Routing, TheCallbackRaisesOnlyOnChange) {
  Listen();
  PressKey(Key::Z, true);
  rt.Frame();
  // The key is still down in this second frame, which must not add a report.
  rt.Frame();
  PressKey(Key::Z, false);
  rt.Frame();
  // One report comes from the press and one from the release; the last one holds an array with no
  // byte set.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0][B::BTN_A], 1);
  EXPECT_EQ(reported[1], tw::ButtonArray{});
}

TEST_F(Routing, TouchButtonsFollowTheFixedRoutingWhateverTheSwapTable) {
  using T = tw::engine::InputControlType;
  using Phase = tw::engine::PointerEvent::Phase;
  Listen();
  // The swap window's table names captions only; it must not move a press.
  Controller().SwapButton(tw::engine::ControlTypeNumber(T::Action1),
                          tw::engine::ControlTypeNumber(T::LeftBumper));
  auto& button = rt->scenes().activeScene()->CreateRoot("Button").Add<tw::engine::TouchButton>();
  button.anchor = tw::engine::TouchAnchor::BottomRight;
  button.offset = {-100, 100};
  button.image.size = 80;
  // The position is taken after anchor, offset and size are set, since the rectangle on the screen
  // follows from them.
  const tw::engine::Vec2 at = button.ScreenRect(Input().touch().screenSize()).Center();
  struct Case {
    T control;
    std::vector<int> lit;
  } cases[] = {{T::Action1, {B::BTN_A}},           {T::Action2, {B::BTN_B}},
               {T::Action3, {B::BTN_C}},           {T::LeftBumper, {B::BTN_X}},
               {T::RightBumper, {B::BTN_Y}},       {T::LeftTrigger, {B::BTN_Z}},
               {T::RightTrigger, {B::BTN_REWIND}}, {T::Action5, {B::BTN_B, B::BTN_C}},
               {T::Action6, {B::BTN_A, B::BTN_B}}, {T::Action7, {B::BTN_A, B::BTN_C}}};
  // One touch button is aimed at each control in turn. Action5 to Action7 press two console
  // buttons at once, and as nothing is sorted here, such pairs must be written in rising byte
  // order, as Lit() returns them.
  for (const auto& c : cases) {
    button.target = c.control;
    Input().HandlePointer({1, Phase::Down, at});
    rt.Frame();
    EXPECT_EQ(Lit(), c.lit) << tw::engine::ControlTypeName(c.control);
    Input().HandlePointer({1, Phase::Up, at});
    rt.Frame();
    EXPECT_TRUE(Lit().empty());
  }
  // START is a press of the one poll its button goes down in, and only while START may be used.
  button.target = T::Action4;
  for (bool interactable : {true, false}) {
    tw::GameConfigs::isInteractableStart = interactable;
    Input().HandlePointer({1, Phase::Down, at});
    rt.Frame();
    EXPECT_EQ(Lit(), interactable ? std::vector<int>{B::BTN_START} : std::vector<int>{});
    // The finger is still down in this frame, yet START has already gone out.
    rt.Frame();
    EXPECT_TRUE(Lit().empty());
    Input().HandlePointer({1, Phase::Up, at});
    rt.Frame();
  }
  tw::GameConfigs::isInteractableStart = true;
}

class Start : public tw::test::InputRig {
 protected:
  // START held for `seconds` from one slot or, with `twoSlots`, with a second idle slot mapped too.
  void Hold(double seconds) {
    PressKey(Key::Enter, true);
    rt.Frame();
    // The first frame has already run, so t starts at 1/60; a hold of 0.5 s makes about 30 frames,
    // and none of them may show START.
    for (double t = 1.0 / 60; t < seconds; t += 1.0 / 60) {
      rt.Frame();
      EXPECT_TRUE(Lit().empty());
    }
    // The frame of the release is the last one run here, so a caller can read its result from
    // Lit() straight away.
    PressKey(Key::Enter, false);
    rt.Frame();
  }
};

TEST_F(Start, AShortPressFiresOnceAndALongOneOpensThePauseMenuInstead) {
  for (bool twoSlots : {false, true}) {
    // The second round maps START to both L2 and R2. R2 then no longer rewinds, and a START that
    // waits on two slots must still tell short from long.
    if (twoSlots) {
      tw::test::WriteText(tw::ActiveController::savedMappingFile(),
                          R"({"BTN_A":"A","BTN_B":"B","BTN_START":"L2,R2"})");
      Controller().SetEnabled(false);
    }
    Listen();
    EXPECT_EQ(GameInputController::CONTROLLER_R2_ACTION, twoSlots ? B::BTN_START : B::BTN_REWIND);
    // Half a second still counts as a short press and a full second, further down, as a long one,
    // so the border lies between them.
    Hold(0.5);
    EXPECT_EQ(Lit(), std::vector<int>{B::BTN_START}) << "two slots " << twoSlots;
    rt.Frame();
    EXPECT_TRUE(Lit().empty());

    rt->scenes().LoadScene("Game");
    rt.Run(1.1);  // the scene settles before a dialog may open
    Hold(1.0);
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(Controller().mPlayGameScene->pauseMenuOpen());
    // Leaving the game scene lets the second round start from the main menu as the first did.
    rt->scenes().LoadScene("MainMenu");
  }
}

TEST_F(Start, HeldBackStartNeverReachesTheConsole) {
  Listen();
  tw::GameConfigs::isInteractableStart = false;
  PressKey(Key::Enter, true);
  rt.Frame();
  PressKey(Key::Enter, false);
  rt.Frame();
  // The same short press sets START in the keyboard test; here the cleared switch holds it back.
  EXPECT_TRUE(Lit().empty());
  tw::GameConfigs::isInteractableStart = true;
}

TEST_F(Routing, AnUnreadableSavedMappingFallsBackToTheDefault) {
  tw::test::WriteText(tw::ActiveController::savedMappingFile(), "{ not json");
  Listen();
  EXPECT_EQ(GameInputController::CONTROLLER_B_ACTION, B::BTN_B);
  EXPECT_EQ(GameInputController::CONTROLLER_L2_ACTION, B::BTN_START);
  // This is valid JSON with a number where a string belongs. Loading still succeeds, and the
  // default mapping applies.
  tw::test::WriteText(tw::ActiveController::savedMappingFile(), R"({"BTN_A": 5})");
  ASSERT_TRUE(tw::ActiveController::LoadMappingData(false).ok());
  // Loading fills the mapping table; this call turns it into the actions of the slots, so the
  // check below needs both.
  Controller().SetButtonMapping();
  EXPECT_EQ(GameInputController::CONTROLLER_R2_ACTION, B::BTN_REWIND);
}

TEST_F(Routing, TheSlotMappingFollowsTheFunctionNames) {
  tw::ActiveController::mappingData = {
      {"BTN_MODE", {"A"}}, {"BTN_START", {"R1"}}, {"SPEED", {"B"}}, {"BTN_Z", {"NONE", "B"}}};
  // A is listed under BTN_MODE alone, which gives no console button. B is listed under SPEED and
  // as the second slot of BTN_Z, and it resolves to BTN_Z.
  EXPECT_EQ(GameInputController::MapControllerKeyToKorvaneKey("A"), GameInputController::NO_ACTION);
  EXPECT_EQ(GameInputController::MapControllerKeyToKorvaneKey("R1"), B::BTN_START);
  EXPECT_EQ(GameInputController::MapControllerKeyToKorvaneKey("B"), B::BTN_Z);
  ASSERT_TRUE(tw::ActiveController::SaveMappingData().ok());
  std::string saved = tw::test::ReadText(tw::ActiveController::savedMappingFile());
  EXPECT_NE(saved.find(R"("BTN_START":"R1")"), std::string::npos) << saved;
  // The slots of a function are joined by a comma, and NONE is written out, so B keeps its second
  // place.
  EXPECT_NE(saved.find(R"("BTN_Z":"NONE,B")"), std::string::npos) << saved;
}

TEST_F(Routing, ASlotThatARemapLeftWithoutAFunctionPressesNothing) {
  // Y took A's function, so the A slot is bound to nothing.
  tw::test::WriteText(tw::ActiveController::savedMappingFile(),
                      R"({"BTN_A":"Y,NONE","BTN_B":"B,NONE","BTN_C":"X,NONE","BTN_X":"NONE,NONE",)"
                      R"("BTN_START":"L2,NONE"})");
  Listen();
  AddPad("Xbox 360 Controller");
  EXPECT_EQ(GameInputController::CONTROLLER_A_ACTION, GameInputController::NO_ACTION);
  struct Case {
    PadButton button;
    std::vector<int> lit;
  } cases[] = {
      {PadButton::South, {}}, {PadButton::North, {B::BTN_A}}, {PadButton::East, {B::BTN_B}}};
  // The north button is slot Y and now presses A, the south button is slot A and presses nothing,
  // and east keeps B.
  for (const auto& c : cases) {
    PadPress(c.button, true);
    rt.Frame();
    EXPECT_EQ(Lit(), c.lit) << "button " << static_cast<int>(c.button);
    PadPress(c.button, false);
    rt.Frame();
  }
}

TEST_F(Routing, ATouchAfterTheKeyboardGivesThePadBackAtOnce) {
  using Phase = tw::engine::PointerEvent::Phase;
  ASSERT_TRUE(rt->scenes().LoadScene("Game"));
  rt.Run(1.1);
  // The on-screen stick is looked up after the game scene has loaded and settled.
  auto* stick = Input().touch().Stick();
  ASSERT_NE(stick, nullptr);
  // The keyboard takes over and the pad hides.
  PressKey(Key::Left, true);
  rt.Frame();
  EXPECT_EQ(Lit(), std::vector<int>{B::BTN_LEFT});
  PressKey(Key::Left, false);
  rt.Frame();
  EXPECT_FALSE(Input().touch().controlsEnabled());
  // The first finger on the d-pad's left half already steers, and keeps steering.
  const tw::engine::Rect ring = stick->ScreenRect(Input().touch().screenSize());
  // A tenth of the width in from the left edge and at half height, the finger points straight
  // left: in a ring 200 wide it is 80 from the centre.
  const tw::engine::Vec2 left{ring.x + ring.w * 0.1f, ring.y + ring.h / 2};
  Touch(Phase::Down, left);
  // The first frame shows that the touch which switches the mode is not used up by the switch; the
  // other nine show that the finger is not lost afterwards.
  for (int frame = 0; frame < 10; ++frame) {
    rt.Frame();
    EXPECT_EQ(Lit(), std::vector<int>{B::BTN_LEFT}) << "frame " << frame;
  }
  EXPECT_EQ(GameInputController::currentInputMode, GameInputController::InputMode::TOUCH);
  Touch(Phase::Up, left);
  rt.Frame();
  EXPECT_TRUE(Lit().empty());
  EXPECT_TRUE(Input().touch().controlsEnabled());
}

// The pad's way through the menu.
class MenuPad : public tw::test::InputRig {
 protected:
  void Press(PadButton button) {
    PadPress(button, true);
    // The button stays down for several frames and then up for longer, so two calls in a row count
    // as two presses.
    rt.Run(0.1);
    PadPress(button, false);
    rt.Run(0.3);
  }
};

TEST_F(MenuPad, TheStartGameButtonsWrapAround) {
  AddPad("Xbox 360 Controller");
  Press(PadButton::DPadDown);
  tw::BaseGameDialog* dialog =
      tw::GameManager::instance()->DIALOG_OPENER()->OpenDialog("DialogStartGame", {});
  ASSERT_NE(dialog, nullptr);
  rt.Run(0.8);
  // The row is found through one button known by name, so the test needs no name for the row or
  // for the other buttons.
  tw::engine::Object* row = dialog->object().FindDeep("Multiplayer")->parent();
  std::vector<tw::engine::Object*> shown;
  // Hidden children and children without a Button are left out, because the selection moves among
  // the buttons on show.
  for (auto& child : row->children())
    if (child->activeInHierarchy() && child->Get<tw::engine::Button>())
      shown.push_back(child.get());
  // With a single button the first would also be the last, and the checks for wrapping round would
  // prove nothing.
  ASSERT_GE(shown.size(), 2u);
  auto selected = [] { return tw::engine::EventSystem::current()->selected(); };
  ASSERT_EQ(selected(), shown.front());
  // Left from the first goes round to the last, right from the last back to the first.
  Press(PadButton::DPadLeft);
  EXPECT_EQ(selected(), shown.back());
  Press(PadButton::DPadRight);
  EXPECT_EQ(selected(), shown.front());
  // From the first button a step to the right goes to its neighbour, so wrapping happens at the
  // ends and not in between.
  Press(PadButton::DPadRight);
  EXPECT_EQ(selected(), shown[1]);
}

}  // namespace
