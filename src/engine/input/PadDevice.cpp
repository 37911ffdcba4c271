/*
 * Translates pad events into control values. The constructor chooses the set of controls, standard
 * ones or numbered raw ones, and Handle makes the same choice for each event, so it writes to the
 * set that was added. Buttons and axes outside the known range are ignored.
 */
#include "engine/input/PadDevice.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace tw::engine {

namespace {
using T = InputControlType;

// Indexed by PadButton.
constexpr T kButtonTypes[] = {
    T::Action1,  T::Action2,         T::Action3,          T::Action4,    T::Back,        T::System,
    T::Start,    T::LeftStickButton, T::RightStickButton, T::LeftBumper, T::RightBumper, T::DPadUp,
    T::DPadDown, T::DPadLeft,        T::DPadRight,        T::Share,
};
// A button added to PadButton without an entry here stops the build instead of letting Handle read
// past the table.
static_assert(std::size(kButtonTypes) == static_cast<size_t>(PadButton::Count));

constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);

// Needs the numbered enumerators to be consecutive: index 2 from Button0 gives the value two above
// it.
T Raw(T first, int index) { return static_cast<T>(static_cast<int>(first) + index); }
}  // namespace

PadDevice::PadDevice(int deviceId, std::string name, bool recognised)
    : InputDevice(std::move(name), DeviceKind::Pad, recognised), deviceId_(deviceId) {
  if (recognised) {
    AddStandardControls(4);
    AddControl(T::Share, "Share");
    return;
  }
  // Raw axes rest at 0 and swing both ways; a fifth of the way counts as on.
  for (int i = 0; i < kAxes; ++i)
    AddControl(Raw(T::Analog0, i), "Analog " + std::to_string(i), 0.2f);
  for (int i = 0; i < kButtons; ++i) AddControl(Raw(T::Button0, i), "Button " + std::to_string(i));
}

void PadDevice::Handle(const PadEvent& event) {
  if (event.kind == PadEvent::Kind::Button) {
    int index = static_cast<int>(event.button);
    if (index < 0 || index >= kButtons) return;
    SetRaw(recognised() ? kButtonTypes[index] : Raw(T::Button0, index), event.down ? 1.f : 0.f);
    return;
  }
  if (event.kind != PadEvent::Kind::Axis) return;
  int index = static_cast<int>(event.axis);
  if (index < 0 || index >= kAxes) return;
  float v = std::clamp(event.value, -1.f, 1.f);
  if (!recognised()) {
    SetRaw(Raw(T::Analog0, index), v);
    return;
  }
  // No rescaling follows: 0.05 becomes 0, while 0.3 stays 0.3. Triggers pass through this too.
  if (std::fabs(v) < kStickDeadZone) v = 0;
  // Pads report their vertical axes growing downwards; controls have up positive.
  auto halves = [&](T negative, T positive, float value) {
    // Both halves are written on each event, so a stick that jumps from one side to the other also
    // clears the side it left. A LeftY of 0.6 arrives here as -0.6 and sets LeftStickDown to 0.6
    // and LeftStickUp to 0.
    SetRaw(negative, std::max(0.f, -value));
    SetRaw(positive, std::max(0.f, value));
  };
  switch (event.axis) {
    case PadAxis::LeftX:
      halves(T::LeftStickLeft, T::LeftStickRight, v);
      break;
    case PadAxis::LeftY:
      halves(T::LeftStickDown, T::LeftStickUp, -v);
      break;
    case PadAxis::RightX:
      halves(T::RightStickLeft, T::RightStickRight, v);
      break;
    case PadAxis::RightY:
      halves(T::RightStickDown, T::RightStickUp, -v);
      break;
    case PadAxis::LeftTrigger:
      SetRaw(T::LeftTrigger, std::max(0.f, v));
      break;
    case PadAxis::RightTrigger:
      SetRaw(T::RightTrigger, std::max(0.f, v));
      break;
    case PadAxis::Count:
      break;
  }
}

}  // namespace tw::engine
