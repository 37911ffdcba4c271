/*
 * Turns each move request into a task that interpolates one axis of the scroll position, a step
 * per frame, until its progress reaches 1. The public methods only choose axes and targets; _Move
 * does the work for both axes.
 */
#include "utility/ui/MyUIScrollView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Utility {

using tw::engine::Task;

namespace {
float FrameTime() { return static_cast<float>(tw::engine::Runtime::Get().time().deltaTime); }
}  // namespace

void MyUIScrollView::Awake() { mScrollRect = object().Get<tw::engine::ScrollRect>(); }

void MyUIScrollView::MoveX(float targetPosition, float second) {
  Task task = _MoveX(targetPosition, second);
  StartTask(std::move(task));
}

void MyUIScrollView::MoveY(float targetPosition, float second) {
  // Flips the top-based argument into the bottom-based scroll position: 0.25 becomes 0.75.
  Task task = _MoveY(1 - targetPosition, second);
  StartTask(std::move(task));
}

void MyUIScrollView::MoveToStart(float second) {
  if (!mScrollRect) return;
  if (mScrollRect->horizontal) StartTask(_MoveX(0, second));
  // Calls _MoveY directly, bypassing MoveY's flip, so 1 is already the top.
  if (mScrollRect->vertical) StartTask(_MoveY(1, second));
}

void MyUIScrollView::MoveToMiddle(float second) {
  if (!mScrollRect) return;
  if (mScrollRect->horizontal) StartTask(_MoveX(0.5f, second));
  if (mScrollRect->vertical) StartTask(_MoveY(0.5f, second));
}

void MyUIScrollView::MoveToEnd(float second) {
  if (!mScrollRect) return;
  if (mScrollRect->horizontal) StartTask(_MoveX(1, second));
  if (mScrollRect->vertical) StartTask(_MoveY(0, second));
}

Task MyUIScrollView::_MoveX(float targetPosition, float second) {
  return _Move(true, targetPosition, second);
}

Task MyUIScrollView::_MoveY(float targetPosition, float second) {
  return _Move(false, targetPosition, second);
}

// A duration of 0 or less reaches the target in the first step.
Task MyUIScrollView::_Move(bool horizontal, float targetPosition, float second) {
  if (!mScrollRect) co_return;
  const float start = horizontal ? mScrollRect->horizontalNormalizedPosition()
                                 : mScrollRect->verticalNormalizedPosition();
  // Progress per second, whatever the distance: with second at 2, a frame of 0.1 s adds 0.05.
  const float velocity = second > 0 ? 1 / second : 0;
  float position = 0;
  do {
    position = second > 0 ? position + velocity * FrameTime() : 1;
    // Checked again on each pass because the scroll view may go away while the task waits for a
    // frame.
    if (!mScrollRect) co_return;
    // The clamp stops a long last frame from overshooting: from 0.2 to 0.8, position 0.5 gives 0.5
    // and position 1.05 gives 0.8.
    const float value = start + (targetPosition - start) * std::clamp(position, 0.f, 1.f);
    if (horizontal)
      mScrollRect->SetHorizontalNormalizedPosition(value);
    else
      mScrollRect->SetVerticalNormalizedPosition(value);
    co_await tw::engine::NextFrame();
  } while (position < 1);
}

}  // namespace Utility
