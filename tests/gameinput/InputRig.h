// The input controller on a stepped clock with the controller layer, the account manager's
// profile store and this build's mapping files, as the app runs them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "backend/AccountManager.h"
#include "emulation/PlayFixture.h"
#include "emulation/PlayGameScene.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "frame/GameConfigs.h"
#include "input/ActiveController.h"
#include "input/ControllerConfig.h"
#include "input/GameInputController.h"
#include "support/SteppedRuntime.h"

namespace tw::test {

class InputRig : public ::testing::Test {
 protected:
  InputRig() {
    rt->inputPhase.Add([this] { input.Update(); });
    rt->scenes().Register("Boot", [](engine::Scene&) {});
    rt->scenes().Register("Game",
                          [](engine::Scene& s) { s.CreateRoot("Canvas").Add<PlayGameScene>(); });
    rt->scenes().LoadScene("Boot");
    // Made where they live: a manager moving itself there while its scene wakes would keep the
    // next root of that scene from waking.
    auto& kept = rt->scenes().persistentScene();
    kept.CreateRoot("AccountManager").Add<AccountManager>();
    kept.CreateRoot("GameInputController").Add<GameInputController>();
    GameConfigs::isInteractableStart = true;
  }
  ~InputRig() override { rt->scenes().UnloadAll(); }

  GameInputController& Controller() { return *GameInputController::instance(); }
  // Switches the controller on and records every array it reports.
  void Listen() {
    Controller().SetEnabled(true);
    Controller().SetCBInputHasChange([this] { reported.push_back(Controller().PlayerKeys()[0]); });
  }
  void PressKey(engine::Key key, bool down) { input.HandleKey({key, down, false}); }
  void AddPad(const std::string& name, bool recognised = true) {
    engine::PadEvent e;
    e.kind = engine::PadEvent::Kind::Added;
    e.deviceId = 7;
    e.name = name;
    e.recognised = recognised;
    input.HandlePad(e);
  }
  void PadPress(engine::PadButton button, bool down) {
    engine::PadEvent e;
    e.kind = engine::PadEvent::Kind::Button;
    e.deviceId = 7;
    e.button = button;
    e.down = down;
    input.HandlePad(e);
  }
  void PadMove(engine::PadAxis axis, float value) {
    engine::PadEvent e;
    e.kind = engine::PadEvent::Kind::Axis;
    e.deviceId = 7;
    e.axis = axis;
    e.value = value;
    input.HandlePad(e);
  }
  // The bytes set in player 1's array now.
  std::vector<int> Lit() {
    std::vector<int> lit;
    for (size_t i = 0; i < NUM_KEYS; ++i)
      if (Controller().PlayerKeys()[0][i]) lit.push_back(static_cast<int>(i));
    return lit;
  }

  PlayDevice device;
  SteppedRuntime rt;
  engine::InputManager input;
  std::vector<ButtonArray> reported;
};

}  // namespace tw::test
