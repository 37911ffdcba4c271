/*
 * Hands a back press to SceneController's PopScene, if a controller exists.
 */
#include "frame/SceneBacker.h"

#include "frame/SceneController.h"

namespace tw {

void SceneBacker::OnBack() {
  if (auto* controller = SceneController::instance()) controller->PopScene();
}

}  // namespace tw
