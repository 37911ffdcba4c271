// The input controller on a stepped clock with the controller layer, the account manager's
// profile store and this build's mapping files, as the app runs them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "backend/AccountManager.h"
#include "emulation/PlayFixture.h"
#include "emulation/PlayGameScene.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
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
    // A play scene that can open its pause menu: a root canvas with the dialog opener.
    RegisterEmulationTemplates();
    rt->scenes().Register("Game", [](engine::Scene& s) {
      engine::Object& canvas = s.CreateRoot("Canvas");
      canvas.tag = "Canvas";
      canvas.Add<engine::Canvas>();
      canvas.Add<engine::CanvasScaler>();
      canvas.Add<PlayGameScene>();
      canvas.Add<DialogOpener>();
    });
    rt->scenes().LoadScene("Boot");
    // The long-lived managers, made where they live for the whole run.
    auto& kept = rt->scenes().persistentScene();
    engine::Object& managers = kept.CreateRoot("Managers");
    managers.Add<GameManager>();
    managers.Add<SceneController>();
    kept.CreateRoot("AccountManager").Add<AccountManager>();
    kept.CreateRoot("GameInputController").Add<GameInputController>();
    GameConfigs::isInteractableStart = true;
  }

 public:
  ~InputRig() override { rt->scenes().UnloadAll(); }

 protected:
  GameInputController& Controller() { return *GameInputController::instance(); }
  // Switches the controller on and records every array it reports.
  void Listen() {
    Controller().SetEnabled(true);
    Controller().SetCBInputHasChange([this] { reported.push_back(Controller().PlayerKeys()[0]); });
  }
  void PressKey(engine::Key key, bool down) { input.HandleKey({key, down, false}); }
  // One pad, always the same device.
  static engine::PadEvent PadEventOf(engine::PadEvent::Kind kind) {
    engine::PadEvent e;
    e.kind = kind;
    e.deviceId = 7;
    return e;
  }
  void AddPad(const std::string& name, bool recognised = true) {
    engine::PadEvent e = PadEventOf(engine::PadEvent::Kind::Added);
    e.name = name;
    e.recognised = recognised;
    input.HandlePad(e);
  }
  void PadPress(engine::PadButton button, bool down) {
    engine::PadEvent e = PadEventOf(engine::PadEvent::Kind::Button);
    e.button = button;
    e.down = down;
    input.HandlePad(e);
  }
  void PadMove(engine::PadAxis axis, float value) {
    engine::PadEvent e = PadEventOf(engine::PadEvent::Kind::Axis);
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
