// The on-screen touch controls as the play screens switch them: on or off, and whether a touch
// of the screen switches them on again (after a gamepad took over, say). Without a controller
// layer (tools, some tests) nothing happens. Main thread only.
#pragma once

namespace tw {

class TouchControls {
 public:
  static void SetEnabled(bool enabled);
  [[nodiscard]] static bool Enabled();
  // Whether a finger that comes down switches the controls on again; that finger already
  // presses the control it lands on.
  static void SetReEnableOnTouch(bool on);
  [[nodiscard]] static bool ReEnableOnTouch();
};

}  // namespace tw
