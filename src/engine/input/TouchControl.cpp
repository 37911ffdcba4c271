/*
 * Works out where a control sits from its anchor, offset and units, and ties its enabled state to
 * registration with the touch manager.
 */
#include "engine/input/TouchControl.h"

#include <algorithm>

#include "engine/input/InputManager.h"

namespace tw::engine {

namespace {
// The anchor as a point of the screen in 0..1, y down.
Vec2 AnchorPoint(TouchAnchor a) {
  switch (a) {
    case TouchAnchor::TopLeft:
      return {0, 0};
    case TouchAnchor::Top:
      return {0.5f, 0};
    case TouchAnchor::TopRight:
      return {1, 0};
    case TouchAnchor::Left:
      return {0, 0.5f};
    case TouchAnchor::Center:
      return {0.5f, 0.5f};
    case TouchAnchor::Right:
      return {1, 0.5f};
    case TouchAnchor::BottomLeft:
      return {0, 1};
    case TouchAnchor::Bottom:
      return {0.5f, 1};
    case TouchAnchor::BottomRight:
      return {1, 1};
  }
  return {0, 1};
}
}  // namespace

Vec2 TouchControl::CenterOn(Vec2 screen) const {
  Vec2 at = AnchorPoint(anchor) * screen;
  Vec2 by = offsetUnit == TouchUnit::Pixels ? offset : offset * screen;
  // The offset counts y up and the window y down, hence the minus. On a 1000x500 screen,
  // BottomRight with a Percent offset of (-0.1, 0.2) gives (1000 - 100, 500 - 100) = (900, 400).
  return {at.x + by.x, at.y - by.y};
}

float TouchControl::Pixels(float size, Vec2 screen) const {
  // A Percent size of 0.2 on a 1920x1080 screen is 0.2 * 1080 = 216 pixels.
  return sizeUnit == TouchUnit::Pixels ? size : size * std::min(screen.x, screen.y);
}

Rect TouchControl::ScreenRect() const {
  Vec2 screen = InputManager::Exists() ? InputManager::Get().touch().screenSize() : Vec2{};
  return ScreenRect(screen);
}

bool TouchControl::IsShown() const {
  return isActiveAndEnabled() && InputManager::Exists() &&
         InputManager::Get().touch().controlsEnabled();
}

void TouchControl::OnEnable() {
  if (InputManager::Exists()) InputManager::Get().touch().Register(*this);
}

void TouchControl::OnDisable() {
  if (InputManager::Exists()) InputManager::Get().touch().Unregister(*this);
  // Clears the hold, so the control does not still count as held when it is enabled again.
  finger_ = -1;
}

}  // namespace tw::engine
