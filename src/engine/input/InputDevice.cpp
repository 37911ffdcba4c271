/*
 * Keeps a device's controls and closes their frame in two passes: first the real controls, then
 * the whole axes worked out from them. Values set between frames stay raw until Commit, and the
 * queries for direction and presses read committed state only. Lookups walk the control list in
 * the order of adding, so the first of two equal types or names wins.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>

namespace tw::engine {

namespace {
using T = InputControlType;

// A whole axis is its positive half minus its negative half; the vertical rows take Down as
// negative, so up is positive.
struct AxisAlias {
  T axis, negative, positive;
};
constexpr AxisAlias kAliases[] = {
    {T::LeftStickX, T::LeftStickLeft, T::LeftStickRight},
    {T::LeftStickY, T::LeftStickDown, T::LeftStickUp},
    {T::RightStickX, T::RightStickLeft, T::RightStickRight},
    {T::RightStickY, T::RightStickDown, T::RightStickUp},
    {T::DPadX, T::DPadLeft, T::DPadRight},
    {T::DPadY, T::DPadDown, T::DPadUp},
};
}  // namespace

InputDevice::InputDevice(std::string name, DeviceKind kind, bool recognised)
    : name_(std::move(name)), kind_(kind), recognised_(recognised) {}

InputDevice::~InputDevice() = default;

// All devices share this one idle control; it is const and never set, so it reads 0 and not
// pressed.
const InputControl& InputDevice::Control(InputControlType type) const {
  static const InputControl idle(InputControlType::None, "None");
  const InputControl* c = FindControl(type);
  return c ? *c : idle;
}

InputControl* InputDevice::FindControl(InputControlType type) const {
  for (auto& c : controls_)
    if (c->type() == type) return c.get();
  return nullptr;
}

InputControl* InputDevice::FindControl(std::string_view name) const {
  for (auto& c : controls_)
    if (c->name() == name) return c.get();
  return nullptr;
}

// Stick and d-pad add up before the clamp: 0.75 on the stick plus 1 on the d-pad gives 1, not
// 1.75.
Vec2 InputDevice::Direction() const {
  auto axis = [this](T stick, T pad) {
    return std::clamp(Control(stick).Value() + Control(pad).Value(), -1.f, 1.f);
  };
  return {axis(T::LeftStickX, T::DPadX), axis(T::LeftStickY, T::DPadY)};
}

bool InputDevice::AnyPressed() const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [](auto& c) { return !c->isAlias() && c->IsPressed(); });
}

// A press already latched since the last commit still shows for one frame, because setting 0 does
// not clear the latch.
void InputDevice::ReleaseAll() {
  for (auto& c : controls_) c->SetValue(0);
}

void InputDevice::Commit() {
  anyWentDown_ = false;
  for (auto& c : controls_) {
    // Aliases wait for the second pass, and they never count as a control going down.
    if (c->isAlias()) continue;
    c->Commit();
    if (c->WasPressed()) anyWentDown_ = true;
  }
  // The whole axes follow their halves as committed, so that a half pressed and let go within
  // one frame moves its axis for that frame too.
  for (const auto& a : kAliases)
    if (InputControl* whole = FindControl(a.axis))
      whole->SetValue(Control(a.positive).Value() - Control(a.negative).Value());
  // Must come after the loop above, or the axes would lag their halves by a frame.
  for (auto& c : controls_)
    if (c->isAlias()) c->Commit();
}

InputControl& InputDevice::AddControl(InputControlType type, std::string name, float threshold,
                                      bool alias) {
  controls_.push_back(std::make_unique<InputControl>(type, std::move(name), threshold, alias));
  return *controls_.back();
}

// Action types run from 19 to 30, so `actions` may be at most 12.
void InputDevice::AddStandardControls(int actions) {
  for (T t : {T::LeftStickUp, T::LeftStickDown, T::LeftStickLeft, T::LeftStickRight,
              T::LeftStickButton, T::RightStickUp, T::RightStickDown, T::RightStickLeft,
              T::RightStickRight, T::RightStickButton, T::DPadUp, T::DPadDown, T::DPadLeft,
              T::DPadRight, T::LeftTrigger, T::RightTrigger, T::LeftBumper, T::RightBumper})
    AddControl(t, std::string(ControlTypeName(t)));
  for (int i = 0; i < actions; ++i) {
    T t = static_cast<T>(static_cast<int>(T::Action1) + i);
    AddControl(t, std::string(ControlTypeName(t)));
  }
  for (T t : {T::Back, T::Start, T::System}) AddControl(t, std::string(ControlTypeName(t)));
  // The whole axes are on from a light push, so a reader of values sees small moves too.
  for (const auto& a : kAliases)
    AddControl(a.axis, std::string(ControlTypeName(a.axis)), 0.1f, true);
}

void InputDevice::SetRaw(InputControlType type, float value) {
  if (InputControl* c = FindControl(type)) c->SetValue(value);
}

}  // namespace tw::engine
