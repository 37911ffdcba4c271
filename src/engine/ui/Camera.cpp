/*
 * Converts between pixels and world units around the camera's position, and finds the main camera.
 * Both conversions pass through a -1..1 range with the same half sizes, so each undoes the other.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace tw::engine {
namespace {
Vec2 OrScreen(Vec2 size) { return size.x > 0 && size.y > 0 ? size : Canvas::ScreenSize(); }
}  // namespace

Vec2 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const {
  Vec2 s = OrScreen(screenSize);
  float halfH = orthographicSize, halfW = orthographicSize * s.x / s.y;
  // With size 5 at the origin and a 1136 x 640 screen, halfW is 8.875, so the top right pixel
  // corner maps to (8.875, 5).
  return {position.x + (screen.x / s.x * 2 - 1) * halfW,
          position.y + (1 - screen.y / s.y * 2) * halfH};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, Vec2 screenSize) const {
  Vec2 s = OrScreen(screenSize);
  float halfH = orthographicSize, halfW = orthographicSize * s.x / s.y;
  return {((world.x - position.x) / halfW + 1) / 2 * s.x,
          (1 - (world.y - position.y) / halfH) / 2 * s.y};
}

Camera* Camera::Main() {
  if (!Runtime::Exists()) return nullptr;
  auto cameras = Runtime::Get().scenes().FindObjectsOfType<Camera>();
  // The tag outranks search order, and disabled cameras are skipped in both passes.
  for (Camera* c : cameras)
    if (c->enabled() && c->object().tag == "MainCamera") return c;
  for (Camera* c : cameras)
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace tw::engine
