/*
 * Forwards the play screens' touch switches to the input manager's touch layer and keeps no state
 * of its own.
 */
#include "input/TouchControls.h"

#include "engine/input/InputManager.h"

namespace tw {

void TouchControls::SetEnabled(bool enabled) {
  if (engine::InputManager::Exists())
    engine::InputManager::Get().touch().SetControlsEnabled(enabled);
}

bool TouchControls::Enabled() {
  // The existence test must come first: it keeps Get from being called without a manager, and the
  // answer is then false.
  return engine::InputManager::Exists() && engine::InputManager::Get().touch().controlsEnabled();
}

void TouchControls::SetReEnableOnTouch(bool on) {
  if (engine::InputManager::Exists()) engine::InputManager::Get().touch().SetWakeOnTouch(on);
}

bool TouchControls::ReEnableOnTouch() {
  return engine::InputManager::Exists() && engine::InputManager::Get().touch().wakeOnTouch();
}

}  // namespace tw
