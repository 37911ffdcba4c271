// The root of the play scene "Game". What the frame needs of it so far: it registers itself as
// GameManager's play scene when it is switched on, and carries the flag that keeps an
// advertisement from showing when play resumes. Main thread only.
#pragma once

#include "frame/BaseGameScene.h"
#include "frame/GameManager.h"

namespace tw {

class PlayGameScene : public BaseGameScene {
 public:
  // Set before an interruption of the app's own (the store page), so resuming shows no ad.
  bool skipShowingAdOnResume = false;

 protected:
  void OnEnable() override {
    skipShowingAdOnResume = false;
    if (auto* gm = GameManager::instance()) gm->SetPlayGameScene(this);
  }
};

}  // namespace tw
