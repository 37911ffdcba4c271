// The on-screen controls and the touch device they feed. Each finger belongs to at most one
// control: a finger that comes down on a shown control is captured by it until it lifts, so
// one finger can hold the stick while another presses buttons.
//
// Precedence over the UI: the host offers every pointer event here first, and passes it to
// the UI's event system only when HandlePointer returns false. A touch that starts on a pad
// control is the pad's for its whole life (moves and lift included); one that starts elsewhere
// is the UI's, even if it later slides over a pad control. So a press on the pad never also
// presses a UI button under it. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/input/InputEvents.h"
#include "engine/input/TouchDevice.h"

namespace tw::engine {

class TouchControl;
class TouchStick;

class TouchManager {
 public:
  TouchManager();
  ~TouchManager();
  TouchManager(const TouchManager&) = delete;
  TouchManager& operator=(const TouchManager&) = delete;

  [[nodiscard]] TouchDevice& device() { return *device_; }

  // The window's size in pixels; the controls place themselves on it.
  void SetScreenSize(Vec2 size) { screen_ = size; }
  [[nodiscard]] Vec2 screenSize() const { return screen_; }

  // True when the event belongs to an on-screen control (see above).
  bool HandlePointer(const PointerEvent& event);

  // Switches all on-screen controls on or off; switching off lets go of every finger.
  void SetControlsEnabled(bool enabled);
  [[nodiscard]] bool controlsEnabled() const { return enabled_; }
  // While set, a finger that comes down with the controls switched off (a key or a pad took
  // over) switches them on again, and that same finger is offered to them.
  void SetWakeOnTouch(bool wake) { wakeOnTouch_ = wake; }
  [[nodiscard]] bool wakeOnTouch() const { return wakeOnTouch_; }
  // Some control is shown, so touch is a way to play.
  [[nodiscard]] bool AnyShown() const;
  // The first shown stick, if there is one.
  [[nodiscard]] TouchStick* Stick() const;
  [[nodiscard]] std::vector<TouchControl*> Controls() const;

  // Lets go of every finger.
  void ReleaseAll();

  // --- used by TouchControl as it is enabled and disabled
  void Register(TouchControl& control);
  void Unregister(TouchControl& control);

 private:
  [[nodiscard]] TouchControl* Holder(int finger) const;
  void Let(TouchControl& control);
  // Sets the touch device from what the controls hold now.
  void Refeed();

  std::unique_ptr<TouchDevice> device_;
  std::vector<Ref<TouchControl>> controls_;
  Vec2 screen_{1136, 640};
  bool enabled_ = true;
  bool wakeOnTouch_ = false;
};

}  // namespace tw::engine
