// One control of an input device: a button, a half of a stick axis, a trigger or a raw axis.
// Events write its raw value at any time; the device commits it once per frame, so that held,
// went-down and went-up describe the whole frame to everyone who reads them. Main thread only.
#pragma once

#include <string>

#include "engine/input/InputControlType.h"

namespace tw::engine {

class InputControl {
 public:
  // `threshold`: the control is on while |value| is above it. `alias`: the control is worked
  // out from others of the same device (a whole stick axis from its two halves).
  InputControl(InputControlType type, std::string name, float threshold = 0.5f, bool alias = false);

  [[nodiscard]] InputControlType type() const { return type_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool isAlias() const { return alias_; }

  // State of the last committed frame.
  [[nodiscard]] bool IsPressed() const { return on_; }
  [[nodiscard]] bool WasPressed() const { return on_ && !wasOn_; }
  [[nodiscard]] bool WasReleased() const { return !on_ && wasOn_; }
  [[nodiscard]] float Value() const { return value_; }

  // Written by the device's event handling; takes effect at the next Commit.
  void SetValue(float value);
  [[nodiscard]] float rawValue() const { return raw_; }
  // Closes the frame. A press that began and ended between two commits still counts as held
  // for one frame, so a quick tap is never lost.
  void Commit();

 private:
  [[nodiscard]] bool On(float v) const { return v > threshold_ || v < -threshold_; }

  InputControlType type_;
  std::string name_;
  float threshold_;
  bool alias_;
  float raw_ = 0;
  float latchedValue_ = 0;  // strongest on-value seen since the last commit
  bool latched_ = false;
  float value_ = 0;
  bool on_ = false;
  bool wasOn_ = false;
};

}  // namespace tw::engine
