// The app as assembled, on a clock that the test steps, in a data folder of the test's own: its
// long-lived input controller, controller layer, account manager and scenes, with this build's
// mapping files. It starts in the main menu. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "emulation/PlayFixture.h"
#include "emulation/PlayGameScene.h"
#include "engine/core/Scene.h"
#include "engine/host/SdlInput.h"
#include "engine/input/InputManager.h"
#include "frame/DialogOpener.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "input/ActiveController.h"
#include "input/ControllerConfig.h"
#include "input/GameInputController.h"
#include "monkey/SteppedClock.h"

namespace tw::test {

class InputRig : public ::testing::Test {
 protected:
  // The window's size in pixels.
  explicit InputRig(int windowWidth = 1136, int windowHeight = 640)
      : width(windowWidth), height(windowHeight) {
#ifdef TW_CORE_LIBRARY_PATH
    setenv("TW_CORE_LIBRARY", TW_CORE_LIBRARY_PATH, 1);
#endif
    const char* tmp = std::getenv("TEST_TMPDIR");
    data = std::filesystem::path(tmp ? tmp : "/tmp") / "input-rig-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Launch();
  }

 public:
  ~InputRig() override { Close(); }

 protected:
  // Frames of the app on the stepped clock; `rt->` reaches its runtime.
  class Frames {
   public:
    explicit Frames(InputRig& rig) : rig_(rig) {}
    engine::Runtime* operator->() { return &rig_.app->runtime(); }
    // Runs one frame that lasts `seconds`.
    void Frame(double seconds = 1.0 / 60) {
      rig_.time->Advance(seconds);
      rig_.app->Frame();
    }
    // Runs frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) {
      for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }

   private:
    InputRig& rig_;
  };

  // A fresh run of the whole app on the same data folder, in the main menu.
  void Launch() {
    app::AppOptions options;
    options.dataDir = data.string();
    options.offline = true;
    options.language = "en";
    options.country = "DE";
    options.width = width;
    options.height = height;
    auto made = app::App::Create(options, [time = time] {
      return std::unique_ptr<platform::Clock>(std::make_unique<SteppedClock>(time));
    });
    ASSERT_TRUE(made) << made.error();
    app = std::move(*made);
    // The first-play hints are done, so that play takes every button at once.
    for (int step = 0; step < 4; ++step)
      ASSERT_TRUE(Store().SetInt("TUTORIAL_STEP_" + std::to_string(step), 1));
    ASSERT_TRUE(rt->scenes().LoadScene("MainMenu"));
    rt.Run(1.1);  // the menu has started up and takes input
    GameConfigs::isInteractableStart = true;
  }
  // Ends the run as closing the window does.
  void Close() {
    if (!app) return;
    app->Shutdown();
    app.reset();
  }
  void Relaunch() {
    Close();
    Launch();
  }

  GameInputController& Controller() { return *GameInputController::instance(); }
  engine::InputManager& Input() { return app->host().input(); }
  platform::SettingsStore& Store() { return *app->device().settings; }
  // Switches the controller on afresh (the menu has it on already), so that it reads the saved
  // mapping, and records every array it reports.
  void Listen() {
    Controller().SetEnabled(false);
    Controller().SetEnabled(true);
    Controller().SetCBInputHasChange([this] { reported.push_back(Controller().PlayerKeys()[0]); });
  }
  void PressKey(engine::Key key, bool down) { Input().HandleKey({key, down, false}); }
  // One finger, as the window delivers it: the pad first, then the interface.
  void Touch(engine::PointerEvent::Phase phase, engine::Vec2 at) {
    engine::TranslatedInput in;
    in.pointers.push_back({1, phase, at});
    app->host().Deliver(app->runtime(), in);
  }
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
    Input().HandlePad(e);
  }
  void PadPress(engine::PadButton button, bool down) {
    engine::PadEvent e = PadEventOf(engine::PadEvent::Kind::Button);
    e.button = button;
    e.down = down;
    Input().HandlePad(e);
  }
  void PadMove(engine::PadAxis axis, float value) {
    engine::PadEvent e = PadEventOf(engine::PadEvent::Kind::Axis);
    e.axis = axis;
    e.value = value;
    Input().HandlePad(e);
  }
  // The bytes set in player 1's array now.
  std::vector<int> Lit() {
    std::vector<int> lit;
    for (size_t i = 0; i < NUM_KEYS; ++i)
      if (Controller().PlayerKeys()[0][i]) lit.push_back(static_cast<int>(i));
    return lit;
  }

  std::filesystem::path data;
  int width = 1136, height = 640;
  std::shared_ptr<SteppedTime> time = std::make_shared<SteppedTime>();
  std::unique_ptr<app::App> app;
  Frames rt{*this};
  std::vector<ButtonArray> reported;
};

}  // namespace tw::test
