// The root of the main menu scene. What the frame and the two-player dialogs need of it so far:
// it registers itself as GameManager's main menu scene when it is switched on, and holds the
// menu's button lock. Main thread only.
#pragma once

#include "frame/BaseGameScene.h"
#include "frame/GameManager.h"

namespace tw {

class MainMenuScene : public BaseGameScene {
 public:
  // The menu's one button lock: a dialog that opens another takes it and frees it shortly after.
  bool lockAllButtons = false;

 protected:
  void OnEnable() override {
    if (auto* gm = GameManager::instance()) gm->SetMainMenuScene(this);
  }
};

}  // namespace tw
