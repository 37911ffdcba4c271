// The keyboard as a game controller: arrows are the d-pad, Z X C the first three face buttons,
// A S D the fourth face button and the bumpers, Enter is Start (and the left trigger, so that a
// mapping that gives Start a trigger slot, as pads need, works from the keyboard too). Only
// these keys make the keyboard the active device; Escape (the back key), Tab and the others
// are plain keys, readable through GetKey/GetKeyDown/GetKeyUp whichever device is active.
// Main thread only.
#pragma once

#include <array>
#include <vector>

#include "engine/input/InputDevice.h"
#include "engine/input/InputEvents.h"

namespace tw::engine {

class Keyboard final : public InputDevice {
 public:
  struct Binding {
    Key key;
    InputControlType control;
  };
  // A key may feed several controls and several keys may feed one control.
  static const std::vector<Binding>& DefaultBindings();

  Keyboard();

  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Digit9) + 1;

  // The state of the last committed frame of the keyboard of the InputManager; all false when
  // there is none.
  [[nodiscard]] static bool GetKey(Key key);
  [[nodiscard]] static bool GetKeyDown(Key key);
  [[nodiscard]] static bool GetKeyUp(Key key);

  [[nodiscard]] bool KeyHeld(Key key) const { return KeyState(key).IsPressed(); }
  [[nodiscard]] bool KeyWentDown(Key key) const { return KeyState(key).WasPressed(); }
  [[nodiscard]] bool KeyWentUp(Key key) const { return KeyState(key).WasReleased(); }
  // The digit whose key went down this frame, or -1.
  [[nodiscard]] static int DigitDown();

  void SetBindings(std::vector<Binding> bindings);
  [[nodiscard]] const std::vector<Binding>& bindings() const { return bindings_; }

  void Handle(const KeyEvent& event);
  void ReleaseAll() override;
  void Commit() override;

 private:
  [[nodiscard]] const InputControl& KeyState(Key key) const {
    return keys_[static_cast<size_t>(key)];
  }
  void Refresh(InputControlType control);

  std::vector<Binding> bindings_;
  std::vector<InputControl> keys_;
};

}  // namespace tw::engine
