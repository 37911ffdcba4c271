// An on-screen stick: a ring that takes the finger and a knob that follows it within the ring.
// Its value goes to the touch device's left stick, right stick or d-pad. Snapping to eight
// directions turns it into a d-pad: past a small dead zone it points fully along the nearest
// of eight directions, and the ring shows the pressed picture of that 45-degree sector.
// Main thread only.
#pragma once

#include <array>

#include "engine/input/TouchControl.h"

namespace tw::engine {

class TouchStick : public TouchControl {
 public:
  enum class Snap { None, EightWay };
  enum class Target { LeftStick, RightStick, DPad };

  Snap snap = Snap::None;
  Target target = Target::LeftStick;
  TouchImage ring;
  TouchImage knob;
  // Pressed pictures of the ring by sector: 0 up, then clockwise, 7 up-left.
  std::array<std::string, 8> ringSectorPictures;
  // Share of the ring's radius that the finger must leave before the stick points anywhere.
  float deadZone = 0.2f;

  // The sector of a direction, clockwise from straight up: 0 for 337.5..22.5 degrees,
  // 1 up-right, 2 right, … 7 up-left. -1 for no direction.
  [[nodiscard]] static int SectorOf(Vec2 direction);

  // -1..1 per axis, x to the right and y up; (0, 0) while not held.
  [[nodiscard]] Vec2 Value() const { return value_; }
  // The sector the stick points to while held and snapping, else -1.
  [[nodiscard]] int Sector() const { return sector_; }

  [[nodiscard]] const std::string& RingPicture() const;
  [[nodiscard]] Color RingTint() const { return IsHeld() ? ring.pressedColor : ring.idleColor; }
  [[nodiscard]] const std::string& KnobPicture() const;
  [[nodiscard]] Color KnobTint() const { return IsHeld() ? knob.pressedColor : knob.idleColor; }
  // Where the knob is drawn, in window pixels: the finger, kept inside the ring.
  [[nodiscard]] Vec2 KnobCenter(Vec2 screen) const;
  [[nodiscard]] Rect KnobRect(Vec2 screen) const;

  [[nodiscard]] Rect ScreenRect(Vec2 screen) const override;
  using TouchControl::ScreenRect;
  void SetOpacity(float opacity) override;

 protected:
  void OnFingerDown(Vec2 position, Vec2 screen) override { OnFingerMove(position, screen); }
  void OnFingerMove(Vec2 position, Vec2 screen) override;
  void OnFingerUp() override;
  void Feed(std::map<InputControlType, float>& values) const override;

 private:
  Vec2 knob_;  // from the ring's centre as a share of its radius, y up, length at most 1
  Vec2 value_;
  int sector_ = -1;
};

}  // namespace tw::engine
