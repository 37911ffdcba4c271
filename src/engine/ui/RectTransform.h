// RectTransform: where an object sits inside its parent's rectangle, by anchors, pivot, offset
// and size, in the reference units of its canvas. The layout pass fills `world`, in pixels.
#pragma once

#include "engine/core/Math.h"

namespace tw::engine {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor point, y up (reference units)
  Vec2 sizeDelta{100, 100};     // size beyond the anchors' span (reference units)
  Vec2 localScale{1, 1};

  // Filled by the layout pass: the rectangle on screen in pixels, and pixels per unit.
  Rect world;
  float unitScale = 1;

  // Stretches over the whole parent.
  void Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // Places a fixed-size rectangle at a parent point given in 0..1 (y up), with the same pivot.
  void Anchor(Vec2 at, Vec2 size, Vec2 offset = {0, 0}) {
    anchorMin = anchorMax = pivot = at;
    sizeDelta = size;
    anchoredPosition = offset;
  }

  // Size of the rectangle in reference units, given the parent's size in reference units.
  [[nodiscard]] Vec2 SizeIn(Vec2 parentSize) const {
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
  }

  // Computes `world` from the parent's world rectangle and pixels per unit.
  void Compute(const Rect& parent, float parentUnitScale) {
    unitScale = parentUnitScale * localScale.x;
    float s = parentUnitScale;
    Vec2 parentSize{parent.w / s, parent.h / s};
    Vec2 size = SizeIn(parentSize);
    // Anchor point in parent units with y up from the parent's bottom edge.
    float ax = (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x) * parentSize.x;
    float ay = (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y) * parentSize.y;
    float px = ax + anchoredPosition.x, py = ay + anchoredPosition.y;
    float left = px - pivot.x * size.x * localScale.x;
    float bottom = py - pivot.y * size.y * localScale.y;
    float w = size.x * localScale.x, h = size.y * localScale.y;
    world = {parent.x + left * s, parent.y + parent.h - (bottom + h) * s, w * s, h * s};
  }
};

}  // namespace tw::engine
