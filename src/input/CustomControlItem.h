// A panel of the flat interface that the player can drag about its canvas; its place is kept as
// a fraction of the canvas, measured from the bottom-left or bottom-right corner. The panel's
// position is local to the canvas centre, in the canvas's units. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace tw {

namespace engine {
class Object;
}

class CustomControlItem : public engine::Component, public engine::IDragHandler {
 public:
  enum class ItemAnchor { BottomLeft = 0, BottomRight = 1 };

  ItemAnchor anchored = ItemAnchor::BottomLeft;
  engine::Ref<engine::Object> panelRectTransform;
  engine::Ref<engine::Object> canvasRectTransform;
  engine::Vec2 defaultRatio{0, 0};

  // Records the current place as the default, then moves to `ratio` unless both are +infinity.
  void InitPosition(engine::Vec2 ratio);
  [[nodiscard]] engine::Vec2 CalculateRatio() const;
  [[nodiscard]] engine::Vec2 GetDefaultRatio() const { return defaultRatio; }
  // The pointer, kept inside the canvas (window pixels).
  [[nodiscard]] engine::Vec2 ClampToWindow(const engine::PointerEventData& event) const;
  void OnDrag(engine::PointerEventData& event) override;

 private:
  [[nodiscard]] engine::Vec2 CanvasSize() const;
};

}  // namespace tw
