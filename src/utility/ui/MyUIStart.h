// MyUIStart: the scene component that starts the screen framework: once per run, after its delay,
// it shows the default scene and panel through MyUIManager. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "utility/ui/MyUITypes.h"

namespace Utility {

class MyUIStart : public tw::engine::Component {
 public:
  ESceneID mDefaultScene = ESceneID::MainMenu;
  EPanelID mDefaultPanel = EPanelID::MainMenuPanel;
  float mDelayTime = 0;  // seconds

  [[nodiscard]] static bool IsStarted() { return mIsStarted; }
  // For a test that starts the framework again in a fresh runtime.
  static void ResetStarted() { mIsStarted = false; }

  // One per-frame step with the given frame time.
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowDefaultScene();
  static inline bool mIsStarted = false;
};

}  // namespace Utility
