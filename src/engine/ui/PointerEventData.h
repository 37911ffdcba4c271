// PointerEventData: what a pointer handler learns about one finger (or the mouse).
// Main thread only.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw::engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;             // window pixels, y down
  Vec2 delta;                // since the previous event of this finger
  Vec2 pressPosition;        // where the finger went down
  Ref<Object> hit;           // the topmost object under the finger
  Ref<Object> pointerPress;  // the object that took the press
  Ref<Object> pointerDrag;   // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  float pressure = 1;  // of the last event of this finger
  // A handler may set this to stop the event system's default reaction.
  bool used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

}  // namespace tw::engine
