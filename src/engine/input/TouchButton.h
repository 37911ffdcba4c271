// An on-screen button: while a finger holds it, the touch device's control of `target` is
// pressed. The finger keeps the button until it lifts, even if it slides off. Main thread only.
#pragma once

#include "engine/input/TouchControl.h"

namespace tw::engine {

class TouchButton : public TouchControl {
 public:
  InputControlType target = InputControlType::Action1;
  TouchImage image;

  [[nodiscard]] bool IsPressed() const { return IsHeld(); }
  [[nodiscard]] const std::string& Picture() const;
  [[nodiscard]] Color Tint() const;

  [[nodiscard]] Rect ScreenRect(Vec2 screen) const override;
  using TouchControl::ScreenRect;
  void SetOpacity(float opacity) override;

 protected:
  void OnFingerDown(Vec2, Vec2) override {}
  void OnFingerMove(Vec2, Vec2) override {}
  void OnFingerUp() override {}
  void Feed(std::map<InputControlType, float>& values) const override;
};

}  // namespace tw::engine
