// ScrollRect: a viewport that shows part of a larger `content` object, dragged with a finger,
// gliding on with inertia and springing back past the ends (elastic). Normalised positions: 0 is
// the left or bottom end, 1 the right or top end. Content that fits the viewport does not move.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"

namespace tw::engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler,
                   public IScrollHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };
  Ref<Object> content;
  Ref<Object> viewport;  // none: this object
  bool horizontal = false;
  bool vertical = true;
  Movement movementType = Movement::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  [[nodiscard]] Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  [[nodiscard]] float horizontalNormalizedPosition() const;
  [[nodiscard]] float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  // Scrolls (at once) the least distance that shows `child`, a descendant of the content.
  void ScrollTo(const Object& child);
  Signal<Vec2> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  // The wheel moves the content a step a line, and stops at the ends.
  void OnScroll(float lines) override;
  static constexpr float kWheelStep = 60;  // units a line

 protected:
  void LateUpdate() override;

 private:
  // Sizes in reference units from the last layout.
  [[nodiscard]] Vec2 ViewSize() const;
  [[nodiscard]] Vec2 ContentSize() const;
  // How far the content lies past its allowed range, per axis (units, y up).
  [[nodiscard]] Vec2 Overshoot(Vec2 position) const;
  [[nodiscard]] Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  [[nodiscard]] float RubberDelta(float over, float viewSize) const;

  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 dragStartContent_;
  Vec2 dragStartPointer_;
  Vec2 prevPosition_;
};

}  // namespace tw::engine
