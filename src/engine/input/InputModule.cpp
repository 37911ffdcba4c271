/*
 * Keeps a list of the modules that have awoken and turns the active device's state into Navigate,
 * Submit and Cancel calls. Update finds a target, compares the current push with the held one to
 * choose between a first step and a repeat, then reads the buttons. The held direction and the
 * time of its next repeat carry over between frames.
 */
#include "engine/input/InputModule.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputManager.h"

namespace tw::engine {

namespace {
std::vector<Ref<InputModule>>& Modules() {
  static std::vector<Ref<InputModule>> modules;
  return modules;
}

std::optional<NavDirection> DirectionOf(Vec2 d, float threshold) {
  if (std::fabs(d.x) <= threshold && std::fabs(d.y) <= threshold) return std::nullopt;
  // On a tie the vertical axis wins: with a threshold of 0.5, (0.7, 0.7) gives Up.
  if (std::fabs(d.y) >= std::fabs(d.x)) return d.y > 0 ? NavDirection::Up : NavDirection::Down;
  return d.x > 0 ? NavDirection::Right : NavDirection::Left;
}
}  // namespace

bool InputModule::UiInputAllowed() {
  auto& modules = Modules();
  // Refs whose module is gone test false; dropping them first lets the list become empty again,
  // which counts as allowed.
  std::erase_if(modules, [](const Ref<InputModule>& m) { return !m; });
  if (modules.empty()) return true;
  for (auto& m : modules)
    if (m->isActiveAndEnabled()) return true;
  return false;
}

void InputModule::Awake() { Modules().emplace_back(this); }

INavigationTarget* InputModule::Target() const {
  if (Component* c = target.get()) return dynamic_cast<INavigationTarget*>(c);
  return object().Get<INavigationTarget>();
}

void InputModule::Update() {
  if (!InputManager::Exists()) return;
  InputManager& input = InputManager::Get();
  InputDevice& device = input.ActiveDevice();
  bool drives = (device.kind() == DeviceKind::Pad || device.kind() == DeviceKind::Keyboard) &&
                (input.focused() || alwaysActive);
  INavigationTarget* to = drives ? Target() : nullptr;
  if (!to) {
    // Forgetting the push makes a direction still held when control returns count as new, so it
    // steps at once.
    held_.reset();
    return;
  }
  double now = Runtime::Get().time().realtimeSinceStartup;
  std::optional<NavDirection> push = DirectionOf(device.Direction(), moveThreshold);
  if (!push) {
    held_.reset();
  } else if (push != held_) {
    held_ = push;
    nextRepeat_ = now + repeatDelay;
    to->Navigate(*push);
  } else if (now >= nextRepeat_ - 1e-9) {
    // Counted from now, so a slow frame gives one step, not a burst. With the default timings a
    // push at 10.0 steps at 10.0, 10.5 and 10.6.
    nextRepeat_ = now + repeatInterval;
    to->Navigate(*push);
  }
  // Each may end the target's screen; take the target again rather than keep it.
  bool enter = device.kind() == DeviceKind::Keyboard && input.keyboard().KeyWentDown(Key::Enter);
  if (device.Control(InputControlType::Action1).WasPressed() || enter) {
    if (INavigationTarget* t = Target()) t->Submit();
  }
  if (device.Control(InputControlType::Action2).WasPressed()) {
    if (INavigationTarget* t = Target()) t->Cancel();
  }
}

}  // namespace tw::engine
