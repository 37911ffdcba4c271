#include <gtest/gtest.h>

#include "engine/input/TouchButton.h"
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
  EXPECT_TRUE(Lit().empty());
  PressKey(Key::Enter, false);
  rt.Frame();
  EXPECT_EQ(Lit(), std::vector<int>{B::BTN_START});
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
  PadMove(PadAxis::RightTrigger, 1.f);
  rt.Frame();
  EXPECT_EQ(Lit(), std::vector<int>{B::BTN_REWIND});
  PadMove(PadAxis::RightTrigger, 0.f);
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
  rt.Frame();
  struct Case {
    float x, y;  // stick, y up
    bool invert;
    std::vector<int> lit;
  } cases[] = {{0.2f, 0.25f, false, {B::BTN_UP}},
               {0.2f, 0.1f, false, {B::BTN_RIGHT}},
               {-0.5f, -0.5f, false, {B::BTN_DOWN, B::BTN_LEFT}},
               {0.f, 0.5f, true, {B::BTN_DOWN}}};
  for (const auto& c : cases) {
    tw::ControllerConfig::Instance()->CurrentController().IsReverseY = c.invert;
    PadMove(PadAxis::LeftX, c.x);
    PadMove(PadAxis::LeftY, -c.y);  // pads report the vertical axis growing downwards
    rt.Frame();
    auto lit = Lit();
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
  rt.Frame();
  PressKey(Key::Z, false);
  rt.Frame();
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
  input.touch().SetScreenSize({1000, 500});
  auto& button = rt->scenes().activeScene()->CreateRoot("Button").Add<tw::engine::TouchButton>();
  button.anchor = tw::engine::TouchAnchor::BottomRight;
  button.offset = {-100, 100};  // centred at (900, 400)
  button.image.size = 80;
  struct Case {
    T control;
    std::vector<int> lit;
  } cases[] = {{T::Action1, {B::BTN_A}},           {T::Action2, {B::BTN_B}},
               {T::Action3, {B::BTN_C}},           {T::LeftBumper, {B::BTN_X}},
               {T::RightBumper, {B::BTN_Y}},       {T::LeftTrigger, {B::BTN_Z}},
               {T::RightTrigger, {B::BTN_REWIND}}, {T::Action5, {B::BTN_B, B::BTN_C}},
               {T::Action6, {B::BTN_A, B::BTN_B}}, {T::Action7, {B::BTN_A, B::BTN_C}}};
  for (const auto& c : cases) {
    button.target = c.control;
    input.HandlePointer({1, Phase::Down, {900, 400}});
    rt.Frame();
    EXPECT_EQ(Lit(), c.lit) << tw::engine::ControlTypeName(c.control);
    input.HandlePointer({1, Phase::Up, {900, 400}});
    rt.Frame();
    EXPECT_TRUE(Lit().empty());
  }
  // START is a press of the one poll its button goes down in, and only while START may be used.
  button.target = T::Action4;
  for (bool interactable : {true, false}) {
    tw::GameConfigs::isInteractableStart = interactable;
    input.HandlePointer({1, Phase::Down, {900, 400}});
    rt.Frame();
    EXPECT_EQ(Lit(), interactable ? std::vector<int>{B::BTN_START} : std::vector<int>{});
    rt.Frame();
    EXPECT_TRUE(Lit().empty());
    input.HandlePointer({1, Phase::Up, {900, 400}});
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
    for (double t = 1.0 / 60; t < seconds; t += 1.0 / 60) {
      rt.Frame();
      EXPECT_TRUE(Lit().empty());
    }
    PressKey(Key::Enter, false);
    rt.Frame();
  }
};

TEST_F(Start, AShortPressFiresOnceAndALongOneOpensThePauseMenuInstead) {
  for (bool twoSlots : {false, true}) {
    if (twoSlots) {
      tw::test::WriteText(tw::ActiveController::savedMappingFile(),
                          R"({"BTN_A":"A","BTN_B":"B","BTN_START":"L2,R2"})");
      Controller().SetEnabled(false);
    }
    Listen();
    EXPECT_EQ(GameInputController::CONTROLLER_R2_ACTION, twoSlots ? B::BTN_START : B::BTN_REWIND);
    Hold(0.5);
    EXPECT_EQ(Lit(), std::vector<int>{B::BTN_START}) << "two slots " << twoSlots;
    rt.Frame();
    EXPECT_TRUE(Lit().empty());

    rt->scenes().LoadScene("Game");
    rt.Run(1.1);  // the scene settles before a dialog may open
    Hold(1.0);
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(Controller().mPlayGameScene->pauseMenuOpen());
    rt->scenes().LoadScene("Boot");
  }
}

TEST_F(Start, HeldBackStartNeverReachesTheConsole) {
  Listen();
  tw::GameConfigs::isInteractableStart = false;
  PressKey(Key::Enter, true);
  rt.Frame();
  PressKey(Key::Enter, false);
  rt.Frame();
  EXPECT_TRUE(Lit().empty());
  tw::GameConfigs::isInteractableStart = true;
}

TEST_F(Routing, AnUnreadableSavedMappingFallsBackToTheDefault) {
  tw::test::WriteText(tw::ActiveController::savedMappingFile(), "{ not json");
  Listen();
  EXPECT_EQ(GameInputController::CONTROLLER_B_ACTION, B::BTN_B);
  EXPECT_EQ(GameInputController::CONTROLLER_L2_ACTION, B::BTN_START);
  tw::test::WriteText(tw::ActiveController::savedMappingFile(), R"({"BTN_A": 5})");
  ASSERT_TRUE(tw::ActiveController::LoadMappingData(false).ok());
  Controller().SetButtonMapping();
  EXPECT_EQ(GameInputController::CONTROLLER_R2_ACTION, B::BTN_REWIND);
}

TEST_F(Routing, TheSlotMappingFollowsTheFunctionNames) {
  tw::ActiveController::mappingData = {
      {"BTN_MODE", {"A"}}, {"BTN_START", {"R1"}}, {"SPEED", {"B"}}, {"BTN_Z", {"NONE", "B"}}};
  EXPECT_EQ(GameInputController::MapControllerKeyToKorvaneKey("A"), B::BTN_A);  // no function
  EXPECT_EQ(GameInputController::MapControllerKeyToKorvaneKey("R1"), B::BTN_START);
  EXPECT_EQ(GameInputController::MapControllerKeyToKorvaneKey("B"), B::BTN_Z);
  ASSERT_TRUE(tw::ActiveController::SaveMappingData().ok());
  std::string saved = tw::test::ReadText(tw::ActiveController::savedMappingFile());
  EXPECT_NE(saved.find(R"("BTN_START":"R1")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("BTN_Z":"NONE,B")"), std::string::npos) << saved;
}

}  // namespace
