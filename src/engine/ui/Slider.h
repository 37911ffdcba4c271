// Slider: picks a value between min and max by dragging a handle along a track or by navigating
// left and right while selected. `fillRect` grows with the value; `handleRect` moves along
// `handleArea` (the object's own rectangle by default). Main thread only.
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace tw::engine {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  // Step of one navigation move, as a fraction of the range (whole numbers: 1).
  float keyStep = 0.1f;
  Ref<Object> fillRect;
  Ref<Object> handleRect;
  Ref<Object> handleArea;

  [[nodiscard]] float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  [[nodiscard]] float normalizedValue() const;
  void SetNormalizedValue(float t);
  Signal<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnMove(MoveDirection direction) override;

 protected:
  void Start() override { UpdateVisuals(); }

 private:
  void Set(float value, bool notify);
  void FollowPointer(const PointerEventData& data);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace tw::engine
