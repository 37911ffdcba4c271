// The common part of the on-screen controls: where a control sits (an anchor point of the
// screen and an offset of its centre from it), how large it is, and which finger holds it.
// Drawing is not done here: the state and the geometry are exposed for whoever draws.
// A control takes part while its component is active and enabled and the TouchManager's
// controls are switched on; it joins them as it is enabled, so the InputManager must exist by
// then. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/InputControlType.h"

namespace tw::engine {

enum class TouchAnchor {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

// Pixels, or Percent: shares of the screen, 1 being all of it (an offset of 1.1 lies beyond
// the far edge, which is how a control is parked off screen). A Percent size is a share of the
// screen's shorter side, so that a square stays square and the pad keeps its size from 4:3 to
// 21:9.
enum class TouchUnit { Pixels, Percent };

// One picture of a control, as texture paths and tints, with the side of its square.
struct TouchImage {
  std::string idlePicture;
  std::string pressedPicture;
  Color idleColor = Color::White();
  Color pressedColor = Color::White();
  float size = 100;  // in the control's size unit
};

class TouchControl : public Component {
 public:
  TouchAnchor anchor = TouchAnchor::BottomLeft;
  TouchUnit offsetUnit = TouchUnit::Pixels;
  Vec2 offset;  // of the centre from the anchor point; x to the right, y up
  TouchUnit sizeUnit = TouchUnit::Pixels;

  // The centre in window pixels (y down) on a screen of that size.
  [[nodiscard]] Vec2 CenterOn(Vec2 screen) const;
  // A length in the size unit, in pixels.
  [[nodiscard]] float Pixels(float size, Vec2 screen) const;
  // Where the control takes touches, in window pixels.
  [[nodiscard]] virtual Rect ScreenRect(Vec2 screen) const = 0;
  // The same, on the TouchManager's screen.
  [[nodiscard]] Rect ScreenRect() const;
  // Sets the alpha of every tint.
  virtual void SetOpacity(float opacity) = 0;

  // Active, enabled, and the on-screen controls are switched on.
  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] bool IsHeld() const { return finger_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // A finger came down on the control, moved, or left; positions in window pixels.
  virtual void OnFingerDown(Vec2 position, Vec2 screen) = 0;
  virtual void OnFingerMove(Vec2 position, Vec2 screen) = 0;
  virtual void OnFingerUp() = 0;
  // Adds what the control holds now to the touch device's values (strongest wins).
  virtual void Feed(std::map<InputControlType, float>& values) const = 0;

 private:
  friend class TouchManager;
  int finger_ = -1;
};

}  // namespace tw::engine
