// A game controller attached through the window's pad events. A recognised pad maps the
// standard layout onto control types (south face button = Action1, and so on); an unrecognised
// one offers its raw axes as "Analog 0", "Analog 1", … and its buttons as "Button 0", …
// Main thread only.
#pragma once

#include "engine/input/InputDevice.h"
#include "engine/input/InputEvents.h"

namespace tw::engine {

class PadDevice final : public InputDevice {
 public:
  PadDevice(int deviceId, std::string name, bool recognised);

  [[nodiscard]] int deviceId() const { return deviceId_; }
  // A Button or Axis event of this pad.
  void Handle(const PadEvent& event);

  // Stick moves below this are noise from a worn stick, not input.
  static constexpr float kStickDeadZone = 0.1f;

 private:
  int deviceId_;
};

}  // namespace tw::engine
