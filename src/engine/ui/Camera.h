// Camera: an orthographic view of a world plane, for code that works in world units (the touch
// layout editor's draggable items). `orthographicSize` is half the view's height in world units.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tw::engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Vec2 position{0, 0};  // world point at the centre of the screen

  // Screen pixels (y down) to world units (y up), and back, for the given screen size
  // (default: the canvas screen size).
  [[nodiscard]] Vec2 ScreenToWorldPoint(Vec2 screen, Vec2 screenSize = {}) const;
  [[nodiscard]] Vec2 WorldToScreenPoint(Vec2 world, Vec2 screenSize = {}) const;

  // The camera tagged "MainCamera", else the first active camera; null when there is none.
  [[nodiscard]] static Camera* Main();
};

}  // namespace tw::engine
