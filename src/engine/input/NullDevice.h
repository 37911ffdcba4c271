// The device that is active when nothing else is: named "None", with no controls, so that it
// reports nothing held. Main thread only.
#pragma once

#include "engine/input/InputDevice.h"

namespace tw::engine {

class NullDevice final : public InputDevice {
 public:
  NullDevice() : InputDevice("None", DeviceKind::None, false) {}
};

}  // namespace tw::engine
