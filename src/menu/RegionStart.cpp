/*
 * Switches to the play scene with default CustomData; without a SceneController nothing happens.
 */
#include "menu/RegionStart.h"

#include "frame/SceneController.h"

namespace tw {

void RegionStart::StartCindral() {
  if (auto* scenes = SceneController::instance()) scenes->ChangeScene("Game", CustomData{});
}

}  // namespace tw
