// An input device: a named set of controls, looked up by control type or by name. Pads, the
// keyboard, the touch screen's on-screen controls and the null device are all devices, and
// the app polls them alike. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/input/InputControl.h"

namespace tw::engine {

enum class DeviceKind { None, Touch, Keyboard, Pad };

class InputDevice : public Lived {
 public:
  InputDevice(std::string name, DeviceKind kind, bool recognised);
  ~InputDevice() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] DeviceKind kind() const { return kind_; }
  // The device's layout is known, so its controls carry standard types; an unrecognised pad
  // offers only raw axes ("Analog 0", …) and buttons ("Button 0", …).
  [[nodiscard]] bool recognised() const { return recognised_; }

  [[nodiscard]] const std::vector<std::unique_ptr<InputControl>>& controls() const {
    return controls_;
  }
  // The control of that type, or one that is never pressed when the device has none, so that
  // polling code needs no checks.
  [[nodiscard]] const InputControl& Control(InputControlType type) const;
  [[nodiscard]] InputControl* FindControl(InputControlType type) const;
  [[nodiscard]] InputControl* FindControl(std::string_view name) const;

  // Left stick and d-pad together, each axis in -1..1, x to the right and y up.
  [[nodiscard]] Vec2 Direction() const;

  // Some control went down in the last committed frame.
  [[nodiscard]] bool AnyWentDown() const { return anyWentDown_; }
  [[nodiscard]] bool AnyPressed() const;
  // Real time of the last frame in which a control went down; negative before any.

  // Lets go of every control; the release shows at the next commit.
  virtual void ReleaseAll();
  // Closes the frame for every control (InputManager, once per frame).
  virtual void Commit();

 protected:
  InputControl& AddControl(InputControlType type, std::string name, float threshold = 0.5f,
                           bool alias = false);
  // The controls of the standard pad: sticks as half axes plus whole-axis aliases, d-pad,
  // triggers, bumpers, `actions` face buttons, Back, Start and System.
  void AddStandardControls(int actions);
  void SetRaw(InputControlType type, float value);

 private:
  std::string name_;
  DeviceKind kind_;
  bool recognised_;
  std::vector<std::unique_ptr<InputControl>> controls_;
  bool anyWentDown_ = false;
};

}  // namespace tw::engine
