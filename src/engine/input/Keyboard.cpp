/*
 * Holds two layers of state: one control per key, and the device controls that the bindings derive
 * from them. Handle writes a key's raw value and then recomputes the controls bound to it. Commit
 * moves both layers on together, so key queries and control queries speak of the same frame.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>

#include "engine/input/InputManager.h"

namespace tw::engine {

namespace {
using T = InputControlType;
}

const std::vector<Keyboard::Binding>& Keyboard::DefaultBindings() {
  static const std::vector<Binding> bindings{
      {Key::Up, T::DPadUp},       {Key::Down, T::DPadDown}, {Key::Left, T::DPadLeft},
      {Key::Right, T::DPadRight}, {Key::Z, T::Action1},     {Key::X, T::Action2},
      {Key::C, T::Action3},       {Key::A, T::Action4},     {Key::S, T::LeftBumper},
      {Key::D, T::RightBumper},   {Key::Enter, T::Start},   {Key::Enter, T::LeftTrigger},
  };
  return bindings;
}

Keyboard::Keyboard() : InputDevice("Keyboard", DeviceKind::Keyboard, true) {
  AddStandardControls(4);
  keys_.reserve(kKeyCount);
  for (size_t i = 0; i < kKeyCount; ++i) keys_.emplace_back(T::None, "Key");
  bindings_ = DefaultBindings();
}

bool Keyboard::GetKey(Key key) {
  return InputManager::Exists() && InputManager::Get().keyboard().KeyHeld(key);
}
bool Keyboard::GetKeyDown(Key key) {
  return InputManager::Exists() && InputManager::Get().keyboard().KeyWentDown(key);
}
bool Keyboard::GetKeyUp(Key key) {
  return InputManager::Exists() && InputManager::Get().keyboard().KeyWentUp(key);
}

int Keyboard::DigitDown() {
  // When several digits go down in one frame, the lowest is returned.
  for (int d = 0; d <= 9; ++d)
    if (GetKeyDown(static_cast<Key>(static_cast<int>(Key::Digit0) + d))) return d;
  return -1;
}

void Keyboard::SetBindings(std::vector<Binding> bindings) {
  // The base version clears the controls but leaves keys_ alone, which the refresh below needs to
  // see what is still held.
  InputDevice::ReleaseAll();
  bindings_ = std::move(bindings);
  // Keys held across the change feed their new controls at once.
  for (const auto& b : bindings_) Refresh(b.control);
}

void Keyboard::Handle(const KeyEvent& event) {
  if (event.repeat) return;  // held keys repeat; the control is already down
  auto index = static_cast<size_t>(event.key);
  if (index >= kKeyCount) return;
  keys_[index].SetValue(event.down ? 1.f : 0.f);
  for (const auto& b : bindings_)
    if (b.key == event.key) Refresh(b.control);
}

// A control is on while at least one of its keys is: with two keys bound to it, letting one go
// leaves it at 1. Raw values are read so that the key Handle has just set counts before the next
// Commit.
void Keyboard::Refresh(InputControlType control) {
  bool held = std::any_of(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
    return b.control == control && keys_[static_cast<size_t>(b.key)].rawValue() > 0;
  });
  SetRaw(control, held ? 1.f : 0.f);
}

void Keyboard::ReleaseAll() {
  InputDevice::ReleaseAll();
  for (auto& k : keys_) k.SetValue(0);
}

void Keyboard::Commit() {
  InputDevice::Commit();
  for (auto& k : keys_) k.Commit();
}

}  // namespace tw::engine
