/*
 * Records the requested scene name, then leaves the move to the wired listeners or to
 * SceneController.
 */
#include "frame/SceneOpener.h"

#include "frame/SceneController.h"

namespace tw {

void SceneOpener::OpenScene(std::string_view scene) {
  // Stored first: listeners receive only this component, and OnOpenScene reads the name from it.
  targetScene = std::string(scene);
  if (wiredListeners_ > 0) {
    m_OnClick.Raise(*this);
    return;
  }
  OnOpenScene(isPush);
}

void SceneOpener::OnOpenScene(bool push) {
  auto* controller = SceneController::instance();
  if (!controller) return;
  if (push)
    controller->PushScene(targetScene);
  else
    controller->ChangeScene(targetScene);
}

}  // namespace tw
