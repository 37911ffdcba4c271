#include "engine/input/InputControl.h"

#include <cmath>

namespace tw::engine {

InputControl::InputControl(InputControlType type, std::string name, float threshold, bool alias)
    : type_(type), name_(std::move(name)), threshold_(threshold), alias_(alias) {}

void InputControl::SetValue(float value) {
  raw_ = value;
  if (On(value) && (!latched_ || std::fabs(value) > std::fabs(latchedValue_))) {
    latched_ = true;
    latchedValue_ = value;
  }
}

void InputControl::Commit() {
  wasOn_ = on_;
  if (On(raw_)) {
    value_ = raw_;
    on_ = true;
  } else if (latched_ && !on_) {
    // Pressed and let go within one frame: report the press now and the release next frame.
    value_ = latchedValue_;
    on_ = true;
  } else {
    value_ = raw_;
    on_ = false;
  }
  latched_ = false;
}

}  // namespace tw::engine
