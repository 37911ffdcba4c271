// The play scene "Game" as the app builds it, with its long-lived managers, on a stepped clock; the
// emulation thread and the core run in real time beside it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/AccountManager.h"
#include "emulation/CindralManager.h"
#include "emulation/GameSave.h"
#include "emulation/PlayFixture.h"
#include "emulation/PlayGameScene.h"
#include "emulation/Prefs.h"
#include "emulation/TutorialFlow.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "input/GameInputController.h"
#include "support/SteppedRuntime.h"

namespace tw::test {

class Session : public ::testing::Test {
 public:
  ~Session() override { rt->scenes().UnloadAll(); }

 protected:
  Session() {
    GameConfigs::selectedRomName = "ROMs/R_EN";
    rt->inputPhase.Add([this] { input.Update(); });
    rt->scenes().Register("Boot", [](engine::Scene&) {});
    // The play scene as the app builds it; the test only listens to the driver's reports.
    rt->scenes().Register("Game", [this](engine::Scene& s) {
      BuildGameScene(s);
      engine::Object* canvas = s.FindRoot("Canvas");
      engine::Object* holder = canvas ? canvas->Find("CindralManager") : nullptr;
      auto* driver = holder ? holder->Get<CindralManager>() : nullptr;
      ASSERT_NE(driver, nullptr);
      driver->sessionProblem.Add([this](const SessionReport& r) { reports.push_back(r); });
    });
    rt->scenes().Register("MainMenu", [](engine::Scene&) {});
    rt->scenes().LoadScene("Boot");
    // The long-lived managers, made where they live for the whole run.
    auto& kept = rt->scenes().persistentScene();
    kept.CreateRoot("GameManager").Add<GameManager>();
    kept.CreateRoot("AccountManager").Add<AccountManager>();
    kept.CreateRoot("GameInputController").Add<GameInputController>();
    GameConfigs::selectedRomName = "ROMs/R_EN";
  }
  CindralManager* Driver() { return rt->scenes().FindObjectOfType<CindralManager>(); }
  void SetMode(GameManager::PlayingMode mode) { GameManager::instance()->SetModePlay(mode); }
  // Loads "Game" and runs its first frame, for a player who has seen the first-play hints.
  CindralManager* Play() {
    for (int step = 0; step < 4; ++step)
      Prefs::SetInt(TutorialFlow::TutorialPrefStruct + std::to_string(step), 1);
    EXPECT_TRUE(rt->scenes().LoadScene("Game"));
    rt.Frame();
    return Driver();
  }
  void Leave() {
    EXPECT_TRUE(rt->scenes().LoadScene("MainMenu"));
    rt.Frame();
  }
  // Frames of the stepped clock while real time passes for the core.
  void RunFor(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      rt.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  PlayDevice device;
  SteppedRuntime rt;
  engine::InputManager input;
  std::vector<SessionReport> reports;
};

}  // namespace tw::test
