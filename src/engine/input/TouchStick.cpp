/*
 * Turns a finger position on the ring into a stick value and hands it on as four one-sided inputs.
 * OnFingerMove measures the finger from the ring's centre in radii and sets knob_ for drawing,
 * value_ for input and sector_ for the ring's picture; OnFingerUp resets all three. Window pixels
 * run y down while knob_ and value_ run y up, so y changes sign in OnFingerMove and again in
 * KnobCenter.
 */
#include "engine/input/TouchStick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::engine {

namespace {
using T = InputControlType;

constexpr float kDiagonal = std::numbers::sqrt2_v<float> / 2;
// Unit directions of the eight sectors, y up.
constexpr Vec2 kSectorDirections[8] = {
    {0, 1},  {kDiagonal, kDiagonal},   {1, 0},  {kDiagonal, -kDiagonal},
    {0, -1}, {-kDiagonal, -kDiagonal}, {-1, 0}, {-kDiagonal, kDiagonal},
};

// Negative halves are left out, so an x of -0.4 feeds only the left input. When several controls
// feed one input, the strongest wins.
void Put(std::map<InputControlType, float>& values, T type, float v) {
  if (v <= 0) return;
  float& slot = values[type];
  slot = std::max(slot, v);
}
}  // namespace

int TouchStick::SectorOf(Vec2 d) {
  if (d.x == 0 && d.y == 0) return -1;
  // The arguments are swapped on purpose: x first makes up 0 degrees and right 90.
  double degrees = std::atan2(d.x, d.y) * 180.0 / std::numbers::pi;  // clockwise from up
  // Half a sector is added so that sectors centre on their directions, and 360 keeps the angle
  // positive. Up-left is -45 degrees, shifts to 337.5 and gives 7.
  double shifted = std::fmod(degrees + 22.5 + 360.0, 360.0);
  return static_cast<int>(shifted / 45.0) % 8;
}

const std::string& TouchStick::RingPicture() const {
  if (!IsHeld()) return ring.idlePicture;
  if (sector_ >= 0 && !ringSectorPictures[sector_].empty()) return ringSectorPictures[sector_];
  return ring.pressedPicture;
}

const std::string& TouchStick::KnobPicture() const {
  return IsHeld() ? knob.pressedPicture : knob.idlePicture;
}

Vec2 TouchStick::KnobCenter(Vec2 screen) const {
  float radius = Pixels(ring.size, screen) / 2;
  Vec2 c = CenterOn(screen);
  return {c.x + knob_.x * radius, c.y - knob_.y * radius};
}

Rect TouchStick::KnobRect(Vec2 screen) const {
  Vec2 c = KnobCenter(screen);
  float side = Pixels(knob.size, screen);
  return {c.x - side / 2, c.y - side / 2, side, side};
}

Rect TouchStick::ScreenRect(Vec2 screen) const {
  Vec2 c = CenterOn(screen);
  float side = Pixels(ring.size, screen);
  return {c.x - side / 2, c.y - side / 2, side, side};
}

void TouchStick::SetOpacity(float opacity) {
  for (TouchImage* image : {&ring, &knob}) {
    image->idleColor = image->idleColor.WithAlpha(opacity);
    image->pressedColor = image->pressedColor.WithAlpha(opacity);
  }
}

void TouchStick::OnFingerMove(Vec2 position, Vec2 screen) {
  float radius = Pixels(ring.size, screen) / 2;
  if (radius <= 0) return;
  Vec2 c = CenterOn(screen);
  Vec2 d{(position.x - c.x) / radius, (c.y - position.y) / radius};
  float length = d.Length();
  if (length > 1) d = d * (1 / length);
  knob_ = d;
  // The dead zone silences the value but not the knob. Beyond it the value is not rescaled: at 0.3
  // radii an unsnapped stick reads 0.3 at once.
  if (length < deadZone) {
    value_ = {};
    sector_ = -1;
  } else if (snap == Snap::EightWay) {
    sector_ = SectorOf(d);
    // Snapping discards the distance: (0.3, 0.4) lies in sector 1 and gives about (0.71, 0.71).
    value_ = kSectorDirections[sector_];
  } else {
    value_ = d;
    sector_ = -1;
  }
}

void TouchStick::OnFingerUp() {
  knob_ = value_ = {};
  sector_ = -1;
}

void TouchStick::Feed(std::map<InputControlType, float>& values) const {
  if (!IsHeld()) return;
  struct Halves {
    T up, down, left, right;
  };
  static constexpr Halves kTargets[] = {
      {T::LeftStickUp, T::LeftStickDown, T::LeftStickLeft, T::LeftStickRight},
      {T::RightStickUp, T::RightStickDown, T::RightStickLeft, T::RightStickRight},
      {T::DPadUp, T::DPadDown, T::DPadLeft, T::DPadRight},
  };
  // The rows of kTargets must stay in the order of Target.
  const Halves& h = kTargets[static_cast<int>(target)];
  Put(values, h.up, value_.y);
  Put(values, h.down, -value_.y);
  Put(values, h.left, -value_.x);
  Put(values, h.right, value_.x);
}

}  // namespace tw::engine
