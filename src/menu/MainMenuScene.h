// The root of the main menu scene. What the frame needs of it so far: it registers itself as
// GameManager's main menu scene when it is switched on. Main thread only.
#pragma once

#include "frame/BaseGameScene.h"
#include "frame/GameManager.h"

namespace tw {

class MainMenuScene : public BaseGameScene {
 protected:
  void OnEnable() override {
    if (auto* gm = GameManager::instance()) gm->SetMainMenuScene(this);
  }
};

}  // namespace tw
