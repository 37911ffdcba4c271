// The on-screen touch controls as the play screens switch them: on or off, and whether a touch
// of the screen switches them on again (after a gamepad took over, say). Without a controller
// layer (tools, some tests) nothing happens. Main thread only.
#pragma once

namespace tw {

class TouchControls {
 public:
  static void SetEnabled(bool enabled);
  [[nodiscard]] static bool Enabled();
  static void SetReEnableOnTouch(bool on) { reEnableOnTouch_ = on; }
  [[nodiscard]] static bool ReEnableOnTouch() { return reEnableOnTouch_; }
  // A finger came down on the screen: the controls come back when the flag asks for it.
  static void OnScreenTouched();

 private:
  static inline bool reEnableOnTouch_ = false;
};

}  // namespace tw
