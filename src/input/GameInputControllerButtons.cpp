// GameInputController: the routing of buttons and directions into the console button array.
#include <cmath>

#include "emulation/PlayGameScene.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputManager.h"
#include "engine/input/TouchStick.h"
#include "frame/GameConfigs.h"
#include "input/ActiveController.h"
#include "input/ControllerConfig.h"
#include "input/GameInputController.h"

namespace tw {

namespace {

using T = engine::InputControlType;

// A number that matches no control type falls back to the None control, so callers always get a
// reference to query.
const engine::InputControl& ControlOf(const engine::InputDevice& device, int number) {
  auto type = engine::ControlTypeFromNumber(number);
  return device.Control(type ? *type : T::None);
}

// Unscaled time keeps the START hold timer independent of the game's time scale. Without a runtime
// the step is 0 and the timer does not advance.
float FrameSeconds() {
  return engine::Runtime::Exists()
             ? static_cast<float>(engine::Runtime::Get().time().unscaledDeltaTime)
             : 0.f;
}

}  // namespace

// Routes by device: nothing for the null device, fixed controls plus the player actions for the
// on-screen pad, and the eight mapped slots of the current profile for the rest.
void GameInputController::UpdateActionButtons(int playerIndex, engine::InputDevice& device) {
  auto& input = engine::InputManager::Get();
  if (&device == &input.nullDevice()) return;
  if (&device == &input.touchDevice()) {
    if (!input.touch().controlsEnabled()) return;
    KorvanePlayerActions* a = playerActions.get();
    if (a) a->SetDevice(&device);
    // The pad's own controls count for as long as they are held, while player actions read with
    // WasPressed add a button only on the poll where they go down.
    auto held = [&](T type) { return device.Control(type).IsPressed(); };
    if (held(T::Action1) || (a && a->Skill.IsPressed())) Press(playerIndex, BTN_A);
    if (held(T::Action2) || (a && a->Hit.IsPressed())) Press(playerIndex, BTN_B);
    if (held(T::Action3) || (a && a->Jump.IsPressed())) Press(playerIndex, BTN_C);
    // START reacts to the press itself here. The hold timer of ApplyStart is not used on this
    // path, so a long touch does not open the pause menu.
    if ((device.Control(T::Action4).WasPressed() || (a && a->Menu.WasPressed())) &&
        GameConfigs::isInteractableStart)
      Press(playerIndex, BTN_START);
    if (held(T::LeftBumper) || (a && a->X.WasPressed())) Press(playerIndex, BTN_X);
    if (held(T::RightBumper) || (a && a->Y.WasPressed())) Press(playerIndex, BTN_Y);
    if (held(T::LeftTrigger) || (a && a->Z.WasPressed())) Press(playerIndex, BTN_Z);
    if (held(T::RightTrigger) || (a && a->L2.WasPressed())) Press(playerIndex, BTN_REWIND);
    // A combo is sent as its two real buttons, because BTN_C1 to BTN_C3 (13 to 15) lie beyond the
    // 13-byte array.
    if (held(T::Action5) || (a && a->C1.WasPressed())) {
      Press(playerIndex, BTN_B);
      Press(playerIndex, BTN_C);
    }
    if (held(T::Action6) || (a && a->C2.WasPressed())) {
      Press(playerIndex, BTN_A);
      Press(playerIndex, BTN_B);
    }
    if (held(T::Action7) || (a && a->C3.WasPressed())) {
      Press(playerIndex, BTN_A);
      Press(playerIndex, BTN_C);
    }
    return;
  }
  // PollInput has just switched the touch controls off for such a device; if they are still on,
  // they keep precedence and the slots are not read.
  if (input.touch().controlsEnabled()) return;
  ControllerConfig* config = ControllerConfig::Instance();
  if (!config) return;
  const auto& p = config->CurrentController();
  bool startHeld = false;
  ApplyControllerButtonAction(playerIndex, device, p.A, CONTROLLER_A_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.B, CONTROLLER_B_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.X, CONTROLLER_X_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.Y, CONTROLLER_Y_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.L1, CONTROLLER_L1_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.L2, CONTROLLER_L2_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.R1, CONTROLLER_R1_ACTION, startHeld);
  ApplyControllerButtonAction(playerIndex, device, p.R2, CONTROLLER_R2_ACTION, startHeld);
  // START is one button however many slots feed it: held while any of them is.
  ApplyStart(playerIndex, startHeld);
}

void GameInputController::ApplyControllerButtonAction(int playerIndex, engine::InputDevice& device,
                                                      int button, int actionID, bool& startHeld) {
  if (!ControlOf(device, button).IsPressed()) return;
  // While keys are being bound, a held control reports its label on each poll and presses nothing
  // in the game, START included.
  if (isKeyBindingEnabled) {
    // A control the profile gives no label is no key of the mapping: it is not bound.
    if (!ActiveController::HasButtonName(button)) return;
    std::string label = ActiveController::GetButtonNameFromID(button);
    // Shape labels are translated to the slot names that the mapping uses, so "Cross" reaches the
    // dialog as "A".
    if (label == "Square")
      label = "X";
    else if (label == "Triangle")
      label = "Y";
    else if (label == "Circle")
      label = "B";
    else if (label == "Cross")
      label = "A";
    if (dialogControllerMapping) dialogControllerMapping(label);
    return;
  }
  // START is only noted, since ApplyStart must time it. NO_ACTION (-1) fails the range test and
  // presses nothing.
  if (actionID == BTN_START)
    startHeld = true;
  else if (actionID >= 0 && actionID < static_cast<int>(NUM_KEYS))
    Press(playerIndex, actionID);
}

// Tells a short press from a long one by summing frame times. With 0.25 s frames the sum goes
// 0.25, 0.50, 0.75, so the third poll crosses 0.66 and opens the menu; a release after the second
// sends START instead.
void GameInputController::ApplyStart(int playerIndex, bool held) {
  float& holdTime = mMenuPressTimes[playerIndex];
  if (held) {
    // Once past the threshold the timer stops growing, so one hold opens the menu at most once.
    if (holdTime < BACK_MENU_PRESS_THRESHOLD) {
      holdTime += FrameSeconds();
      if (holdTime >= BACK_MENU_PRESS_THRESHOLD && mPlayGameScene) {
        mIsPlayerAction = true;
        mPlayGameScene->OnSettingButtonClicked();
      }
    }
    return;
  }
  // START goes out on release, when the press is known to be short. The reset below limits it to a
  // single poll.
  if (holdTime > 0 && holdTime < BACK_MENU_PRESS_THRESHOLD && GameConfigs::isInteractableStart)
    Press(playerIndex, BTN_START);
  holdTime = 0;
}

void GameInputController::UpdateDPad(int playerIndex, engine::InputDevice& device) {
  auto& input = engine::InputManager::Get();
  if (&device == &input.nullDevice()) return;
  // (Raw axes of unrecognised pads on old phone systems are not met on this platform.)
  if (!playerActions) return;
  playerActions->SetDevice(&device);
  engine::Vec2 dir = device.Direction();
  bool still = dir.x == 0.f && dir.y == 0.f;
  // The Move action is consulted only when the device gives no direction and a touch stick exists.
  // The Y reversal in the other branch therefore never affects it.
  if (still && input.touch().Stick()) {
    dir = playerActions->Move.Value();
    if (dir.x == 0.f && dir.y == 0.f) return;
  } else if (!still) {
    ControllerConfig* config = ControllerConfig::Instance();
    if (config && config->CurrentController().IsReverseY) dir.y = -dir.y;
  }
  // Sideways movement needs more deflection once the stick is clearly up or down, which keeps a
  // slightly slanted push from becoming a diagonal. With x = 0.25 and y = 0.1 the limit is 0.15
  // and RIGHT is pressed; with y = 0.5 it is 0.30 and only UP is.
  const float t = std::fabs(dir.y) > 0.2f ? 0.30f : 0.15f;
  if (dir.x < -t)
    Press(playerIndex, BTN_LEFT);
  else if (dir.x > t)
    Press(playerIndex, BTN_RIGHT);
  if (dir.y > 0.2f)
    Press(playerIndex, BTN_UP);
  else if (dir.y < -0.2f)
    Press(playerIndex, BTN_DOWN);
  if (!device.recognised()) {
    // An unrecognised device also has its raw axes read by name. These presses add to those above,
    // and pressing a button twice in one poll still leaves a 1.
    for (const auto& control : device.controls()) {
      if (control->isAlias() || !control->IsPressed()) continue;
      float v = control->Value();
      if (control->name() == "Analog 0") {
        if (v < -0.2f)
          Press(playerIndex, BTN_LEFT);
        else if (v > 0.2f)
          Press(playerIndex, BTN_RIGHT);
      } else if (control->name() == "Analog 1") {
        if (v < -0.33f)
          Press(playerIndex, BTN_DOWN);
        else if (v > 0.33f)
          Press(playerIndex, BTN_UP);
      }
    }
  }
}

}  // namespace tw
