// The scene "Splash": the start-up checks behind a progress bar (the legal versions, the link
// table, the cross-promotion download), then the age gate or the main menu. A check that fails
// counts as done, and the splash waits at most kLongestWait in all, so a service that is down or
// never answers cannot hold the player here. Main thread only.
#pragma once

#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/core/Task.h"
#include "frame/BaseGameScene.h"
#include "frame/CustomData.h"

namespace tw::engine {
class Slider;
}

namespace tw {

class SplashScene : public BaseGameScene {
 public:
  static constexpr double kLongestWait = 8.0;

  engine::Ref<engine::Slider> _slider;
  int32_t _fullValue = 1;

  [[nodiscard]] int32_t countProcessInit() const { return _countProcessInit; }
  void SetCountProcessInit(int32_t n);
  engine::Task LerpSliderValue(float tarFloat, float inTime, std::function<void()> onDone);
  void ContinueToMainMenu(const CustomData& data);
  void ShowNewScene(const std::string& scene);
  // The scene that the checks lead to.
  [[nodiscard]] static std::string NextScene();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task RunChecks();
  engine::Task Deadline();
  void AddStep() { SetCountProcessInit(_countProcessInit + 1); }

  int32_t _countProcessInit = 0;
  engine::Ref<engine::Component> _countCorou;  // the component that runs the bar's animation
  bool legalAnswered_ = false;
  bool left_ = false;
};

// Runs one animation of the splash's bar; replaced by the next step's.
class SplashSliderAnimation : public engine::Component {};

}  // namespace tw
