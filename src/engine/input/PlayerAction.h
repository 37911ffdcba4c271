// A named player action ("Jump") and what can trigger it: control types of the action set's
// device, or keyboard keys. Bindings can be added, replaced and removed at any time, and the
// set can listen for the next press to bind. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputControlType.h"
#include "engine/input/InputEvents.h"

namespace tw::engine {

class InputDevice;
class Keyboard;

struct ActionBinding {
  enum class Kind { Control, Key };
  Kind kind = Kind::Control;
  InputControlType control = InputControlType::None;
  Key key = Key::Other;

  static ActionBinding Of(InputControlType control) { return {Kind::Control, control, Key::Other}; }
  static ActionBinding Of(Key key) { return {Kind::Key, InputControlType::None, key}; }
  bool operator==(const ActionBinding&) const = default;
};

class PlayerAction {
 public:
  explicit PlayerAction(std::string name) : name_(std::move(name)) {}

  [[nodiscard]] const std::string& name() const { return name_; }

  [[nodiscard]] const std::vector<ActionBinding>& bindings() const { return bindings_; }
  // False when the action already has it.
  bool AddBinding(const ActionBinding& binding);
  // Puts `replacement` where `old` was; false when `old` is not bound.
  bool ReplaceBinding(const ActionBinding& old, const ActionBinding& replacement);

  // The action set binds the next press to this action (see PlayerActionSet).
  void ListenForBinding() { listening_ = true; }
  void StopListening() { listening_ = false; }
  [[nodiscard]] bool listening() const { return listening_; }

  // State of the last update: held, went down, went up, and the strongest bound value.
  [[nodiscard]] bool IsPressed() const { return pressed_; }
  [[nodiscard]] bool WasPressed() const { return pressed_ && !wasPressed_; }
  [[nodiscard]] bool WasReleased() const { return !pressed_ && wasPressed_; }
  [[nodiscard]] float Value() const { return value_; }

  // Reads the bindings (PlayerActionSet, once per frame); either source may be missing.
  void Update(const InputDevice* device, const Keyboard* keyboard);

 private:
  std::string name_;
  std::vector<ActionBinding> bindings_;
  bool listening_ = false;
  bool pressed_ = false;
  bool wasPressed_ = false;
  float value_ = 0;
};

}  // namespace tw::engine
