#include "app/StartupNotice.h"

#include "emulation/TutorialFlow.h"
#include "engine/core/Bind.h"
#include "engine/input/InputModule.h"
#include "engine/ui/EventSystem.h"
#include "frame/DialogConfirmation.h"
#include "frame/GameManager.h"
#include "frame/SceneController.h"
#include "utility/MyLocalizationManager.h"

namespace tw::app {

namespace {
// The player can press what the scene shows: its second of settling is over.
bool SceneTakesInput() {
  auto* events = engine::EventSystem::current();
  return events && events->inputEnabled && engine::InputModule::UiInputAllowed();
}
}  // namespace

void StartupNotice::Start() {
  if (!contentKey.empty()) StartTask(Show());
}

void StartupNotice::OnPressed(const std::string& /*data*/) { pressed_ = true; }

engine::Task StartupNotice::Show() {
  // The notice belongs to the scene it opens in, and a scene change takes it away unread: it
  // opens again in the next scene that takes input, until the player has pressed it.
  while (!pressed_) {
    co_await engine::NextFrame();
    GameManager* gm = GameManager::instance();
    SceneController* sc = SceneController::instance();
    if (!gm || !sc || !sc->CurrentGameScene() || !SceneTakesInput()) continue;
    // A first-run hint covers the screen; the notice waits until the player has read it.
    if (auto* hints = TutorialFlow::instance();
        hints && hints->CurTurorial() != TUTORIALACTION::NONE)
      continue;
    // The factory shows texts as given: they are looked up in the player's language here.
    DialogConfirmation* dialog = gm->CreateConfirmationDialog(
        CustomData{}, Utility::MyLocalizationManager::LoadKey(titleKey),
        Utility::MyLocalizationManager::LoadKey(contentKey),
        engine::Bind(this, &StartupNotice::OnPressed), engine::TextAnchor::MiddleCenter);
    if (!dialog) continue;
    // Only its own button ends it.
    dialog->SetCanBeClosedByPhysicalBackBtn(false);
    dialog->SetCanBeClosedIndirectly(false);
    engine::Ref<DialogConfirmation> shown(dialog);
    while (shown && !pressed_) co_await engine::NextFrame();
  }
  contentKey.clear();
}

}  // namespace tw::app
