#include "app/StartupNotice.h"

#include "frame/GameManager.h"
#include "frame/SceneController.h"

namespace tw::app {

void StartupNotice::Start() {
  if (!contentKey.empty()) StartTask(Show());
}

engine::Task StartupNotice::Show() {
  // The factory gives none until the current scene has settled; try each frame until it opens.
  for (;;) {
    co_await engine::NextFrame();
    GameManager* gm = GameManager::instance();
    SceneController* sc = SceneController::instance();
    if (!gm || !sc || !sc->CurrentGameScene()) continue;
    if (gm->CreateConfirmationDialog(CustomData{}, titleKey, contentKey, nullptr,
                                     engine::TextAnchor::MiddleCenter))
      break;
  }
  contentKey.clear();
}

}  // namespace tw::app
