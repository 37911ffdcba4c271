// The interfaces a component implements to receive UI events. The event system sends each event
// to the nearest object, from the one hit upwards through its parents, that has an enabled
// component implementing the interface. Main thread only.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace tw::engine {

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Up over the same object that took the down, without a drag in between.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Once the finger has moved past the drag threshold.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
// The mouse wheel over this object: `lines` > 0 is a turn away from the player (towards the top).
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(float lines) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// Navigation while this object is selected.
struct IMoveHandler {
  virtual ~IMoveHandler() = default;
  virtual void OnMove(MoveDirection direction) = 0;
};
struct ISubmitHandler {
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};
struct ICancelHandler {
  virtual ~ICancelHandler() = default;
  virtual void OnCancel() = 0;
};

}  // namespace tw::engine
