// The device of the on-screen controls, named "Touch Input Device". It has the standard pad
// controls and twelve face buttons; the TouchManager sets them from the controls that fingers
// hold. Main thread only.
#pragma once

#include <map>

#include "engine/input/InputDevice.h"

namespace tw::engine {

class TouchDevice final : public InputDevice {
 public:
  TouchDevice() : InputDevice("Touch Input Device", DeviceKind::Touch, true) {
    AddStandardControls(12);
  }
  // Sets every control to its value in `values` and the others to 0.
  void Apply(const std::map<InputControlType, float>& values) {
    for (auto& c : controls()) {
      if (c->isAlias()) continue;
      auto it = values.find(c->type());
      c->SetValue(it == values.end() ? 0.f : it->second);
    }
  }
};

}  // namespace tw::engine
