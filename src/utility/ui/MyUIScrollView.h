// MyUIScrollView: glides the scroll view on its object to a normalized position over a given time,
// as a task per axis and call. Horizontal 0 is the left end; vertical 0 the bottom, 1 the top.
// Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/ScrollRect.h"

namespace Utility {

class MyUIScrollView : public tw::engine::Component {
 public:
  void MoveX(float targetPosition, float second);
  // Counts from the top: 0 is the top, 1 the bottom.
  void MoveY(float targetPosition, float second);
  void MoveToStart(float second);
  void MoveToMiddle(float second);
  void MoveToEnd(float second);

 protected:
  void Awake() override;

 private:
  tw::engine::Task _MoveX(float targetPosition, float second);
  tw::engine::Task _MoveY(float targetPosition, float second);
  tw::engine::Task _Move(bool horizontal, float targetPosition, float second);
  tw::engine::Ref<tw::engine::ScrollRect> mScrollRect;
};

}  // namespace Utility
