/*
 * Converts a panel's place to a fraction of its canvas and back, and moves the panel with the
 * pointer. CalculateRatio and InitPosition are inverses, so a change to one formula needs the
 * matching change in the other.
 */
#include "input/CustomControlItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"

namespace tw {

using engine::Vec2;

Vec2 CustomControlItem::CanvasSize() const {
  if (!canvasRectTransform) return {};
  const auto& r = canvasRectTransform->rect();
  // A scale that is not positive counts as 1, which avoids dividing by zero.
  const float s = r.unitScale > 0 ? r.unitScale : 1;
  return {r.world.w / s, r.world.h / s};
}

Vec2 CustomControlItem::CalculateRatio() const {
  Vec2 c = CanvasSize();
  if (!panelRectTransform || c.x <= 0 || c.y <= 0) return {};
  Vec2 p = panelRectTransform->rect().anchoredPosition;
  // On a canvas 1000 wide, x = 300 gives 0.8 from the left corner and 0.2 from the right.
  float x = anchored == ItemAnchor::BottomRight ? (c.x / 2 - p.x) / c.x : (p.x + c.x / 2) / c.x;
  return {x, (p.y + c.y / 2) / c.y};
}

void CustomControlItem::InitPosition(Vec2 ratio) {
  // Taken before the move below, or the default would be the place just restored.
  defaultRatio = CalculateRatio();
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (ratio.x == inf && ratio.y == inf) return;
  if (!panelRectTransform) return;
  Vec2 c = CanvasSize();
  float x = anchored == ItemAnchor::BottomRight ? c.x / 2 - ratio.x * c.x : ratio.x * c.x - c.x / 2;
  panelRectTransform->rect().anchoredPosition = {x, ratio.y * c.y - c.y / 2};
}

Vec2 CustomControlItem::ClampToWindow(const engine::PointerEventData& event) const {
  if (!canvasRectTransform) return event.position;
  const engine::Rect r = canvasRectTransform->rect().world;
  return {std::clamp(event.position.x, r.x, r.x + r.w),
          std::clamp(event.position.y, r.y, r.y + r.h)};
}

void CustomControlItem::OnDrag(engine::PointerEventData& event) {
  if (!panelRectTransform || !canvasRectTransform) return;
  const auto& canvas = canvasRectTransform->rect();
  if (canvas.unitScale <= 0 || canvas.world.w <= 0 || canvas.world.h <= 0) return;
  Vec2 p = ClampToWindow(event);
  Vec2 centre = canvas.world.Center();
  // Window y grows downwards and panel y upwards, hence the swapped subtraction: 100 pixels above
  // the centre at scale 2 gives y = 50.
  panelRectTransform->rect().anchoredPosition = {(p.x - centre.x) / canvas.unitScale,
                                                 (centre.y - p.y) / canvas.unitScale};
}

}  // namespace tw
