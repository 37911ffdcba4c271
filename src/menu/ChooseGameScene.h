// The root of the game-selection scene. What the frame needs of it so far: it registers itself
// as GameManager's game-selection scene when it is switched on. Main thread only.
#pragma once

#include "frame/BaseGameScene.h"
#include "frame/GameManager.h"

namespace tw {

class ChooseGameScene : public BaseGameScene {
 protected:
  void OnEnable() override {
    if (auto* gm = GameManager::instance()) gm->SetChooseGameScene(this);
  }
};

}  // namespace tw
