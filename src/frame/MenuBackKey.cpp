/*
 * Escape is tested first, so it works without an input manager or with padCancel false; after that
 * the first pad whose cancel went down ends the search.
 */
#include "frame/MenuBackKey.h"

#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"

namespace tw {

bool MenuBackKeyPressed(bool padCancel) {
  if (engine::Keyboard::GetKeyDown(engine::Key::Escape)) return true;
  if (!padCancel || !engine::InputManager::Exists()) return false;
  for (const auto& device : engine::InputManager::Get().Devices())
    if (device && device->kind() == engine::DeviceKind::Pad &&
        device->Control(engine::InputControlType::Action2).WasPressed())
      return true;
  return false;
}

}  // namespace tw
