/*
 * Keeps an action's list of bindings free of duplicates and folds them into one pressed state and
 * one value per update.
 */
#include "engine/input/PlayerAction.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Keyboard.h"

namespace tw::engine {

bool PlayerAction::AddBinding(const ActionBinding& binding) {
  if (std::find(bindings_.begin(), bindings_.end(), binding) != bindings_.end()) return false;
  bindings_.push_back(binding);
  return true;
}

bool PlayerAction::ReplaceBinding(const ActionBinding& old, const ActionBinding& replacement) {
  auto it = std::find(bindings_.begin(), bindings_.end(), old);
  if (it == bindings_.end()) return false;
  *it = replacement;
  // The replacement may already have been bound elsewhere in the list: keep one.
  for (auto other = bindings_.begin(); other != bindings_.end(); ++other)
    if (other != it && *other == replacement) {
      bindings_.erase(other);
      break;
    }
  return true;
}

void PlayerAction::Update(const InputDevice* device, const Keyboard* keyboard) {
  // The last state is kept for the went-down and went-up tests, so a second call in the same frame
  // would lose the edge.
  wasPressed_ = pressed_;
  pressed_ = false;
  value_ = 0;
  for (const auto& b : bindings_) {
    bool on = false;
    float v = 0;
    if (b.kind == ActionBinding::Kind::Key) {
      on = keyboard && keyboard->KeyHeld(b.key);
      v = on ? 1.f : 0.f;
    } else if (device) {
      const InputControl& c = device->Control(b.control);
      on = c.IsPressed();
      v = c.Value();
    }
    pressed_ = pressed_ || on;
    // Compared by size but stored with its sign: 0.4 and then -0.9 give -0.9, and on a tie the
    // earlier binding stays.
    if (std::fabs(v) > std::fabs(value_)) value_ = v;
  }
}

}  // namespace tw::engine
