// The controller layer's front: the devices (keyboard, touch, pads), the active one, and the
// player action sets. One exists at a time, owned by the host and reached by Get().
//
// The host feeds the window's events (HandleKey, HandlePad, HandlePointer) as they come, then
// calls Update() once at the start of each frame, in the input phase. Everyone else reads the
// committed state of that frame: ActiveDevice(), its controls, the action sets.
//
// The active device is the one whose control went down last. Losing the window's focus lets go
// of everything held; a removed pad takes its controls with it, and when it was active the
// touch device (if any on-screen control is shown) or the null device takes over.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Keyboard.h"
#include "engine/input/NullDevice.h"
#include "engine/input/PadDevice.h"
#include "engine/input/TouchManager.h"

namespace tw::engine {

class PlayerActionSet;

class InputManager {
 public:
  InputManager();
  ~InputManager();
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  static InputManager& Get();
  static bool Exists();

  // --- fed by the host
  void HandleKey(const KeyEvent& event);
  void HandlePad(const PadEvent& event);
  // Offers a pointer to the on-screen controls; true means the UI must not see it.
  bool HandlePointer(const PointerEvent& event) { return touch_.HandlePointer(event); }
  // Lets go of every key, button, axis and finger; shows as went-up at the next Update.
  void ReleaseAll();
  // Focus loss releases everything.
  void SetFocused(bool focused);
  [[nodiscard]] bool focused() const { return focused_; }
  // Commits the frame: once per frame, after the frame's events.
  void Update();

  // --- read by everyone
  [[nodiscard]] InputDevice& ActiveDevice();
  // Keyboard, touch device, then pads in the order they came.
  [[nodiscard]] const std::vector<Ref<InputDevice>>& Devices() const { return devices_; }
  [[nodiscard]] NullDevice& nullDevice() { return null_; }
  [[nodiscard]] Keyboard& keyboard() { return keyboard_; }
  [[nodiscard]] TouchManager& touch() { return touch_; }
  [[nodiscard]] TouchDevice& touchDevice() { return touch_.device(); }
  [[nodiscard]] PadDevice* FindPad(int deviceId) const;

  Signal<InputDevice&> deviceAttached;
  Signal<InputDevice&> deviceDetached;  // raised while the device still exists
  Signal<InputDevice&> activeDeviceChanged;

  // --- used by PlayerActionSet
  void Register(PlayerActionSet& set);

 private:
  void SetActive(InputDevice& device);
  void Attach(std::unique_ptr<PadDevice> pad);
  void Detach(int deviceId);

  NullDevice null_;
  Keyboard keyboard_;
  TouchManager touch_;
  std::vector<std::unique_ptr<PadDevice>> pads_;
  std::vector<Ref<InputDevice>> devices_;
  Ref<InputDevice> active_;
  std::vector<Ref<PlayerActionSet>> sets_;
  bool focused_ = true;
};

}  // namespace tw::engine
