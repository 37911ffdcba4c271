/*
 * Turns pointer and navigation input into a limited value and shows it by moving anchors. Every
 * change goes through Set, which clamps and rounds the value, moves the fill and handle, and
 * raises onValueChanged last, so handlers see the finished state. Pointer input arrives as a
 * fraction of the track through SetNormalizedValue, while left and right moves add a step to the
 * current value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::Set(float v, bool notify) {
  // The bounds are put in order first, because std::clamp is undefined when the lower one exceeds
  // the upper.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // minValue or maxValue may have changed since the last call, which moves the handle even for
    // an equal value.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (Object* fill = fillRect.get()) {
    fill->rect().anchorMin = {0, 0};
    fill->rect().anchorMax = {t, 1};
  }
  if (Object* handle = handleRect.get()) {
    handle->rect().anchorMin = {t, 0};
    handle->rect().anchorMax = {t, 1};
    handle->rect().anchoredPosition = {0, 0};
  }
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void Slider::FollowPointer(const PointerEventData& data) {
  const Object* area = handleArea ? handleArea.get() : &object();
  const Rect& r = area->rect().world;
  if (r.w <= 0) return;
  SetNormalizedValue((data.position.x - r.x) / r.w);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnBeginDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) FollowPointer(data);
}

void Slider::OnMove(MoveDirection direction) {
  if (!IsInteractable() ||
      (direction != MoveDirection::Left && direction != MoveDirection::Right)) {
    Selectable::OnMove(direction);
    return;
  }
  // With a range of 0 to 50 and keyStep 0.1, one move is 5.
  float step = wholeNumbers ? 1 : keyStep * (maxValue - minValue);
  SetValue(value_ + (direction == MoveDirection::Right ? step : -step));
}

}  // namespace tw::engine
