#include "app/StartupNotice.h"

#include "emulation/TutorialFlow.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
#include "utility/MyLocalizationManager.h"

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
    // A first-run hint covers the screen; the notice waits until the player has read it.
    if (auto* hints = TutorialFlow::instance();
        hints && hints->CurTurorial() != TUTORIALACTION::NONE)
      continue;
    // The factory shows texts as given: they are looked up in the player's language here.
    if (gm->CreateConfirmationDialog(CustomData{},
                                     Utility::MyLocalizationManager::LoadKey(titleKey),
                                     Utility::MyLocalizationManager::LoadKey(contentKey), nullptr,
                                     engine::TextAnchor::MiddleCenter))
      break;
  }
  contentKey.clear();
}

}  // namespace tw::app
