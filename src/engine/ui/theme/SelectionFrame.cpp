#include "engine/ui/theme/SelectionFrame.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/StackLayout.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine {

Object& MakeSelectionFrame(Object& holder) {
  Object& frame = holder.AddChild("HighLight");
  frame.Add<FreePlacement>();  // a row or a grid does not lay it out with its cells
  layout::parts::AddSprite(frame, Theme::Get().sprites.highlightFrame).raycastTarget = false;
  frame.SetActive(false);
  return frame;
}

void PlaceSelectionFrame(Object& frame, Object& control, float outset, Vec2 shift) {
  if (frame.parent() != &control) frame.SetParent(&control);
  // First among the children: the control's own art lies under it, its content over it.
  frame.SetAsFirstSibling();
  // The room there is around the control: inside every list that clips it, and on screen.
  const Rect at = control.rect().world;
  const Vec2 screen = Canvas::ScreenSize();
  Rect room{0, 0, screen.x, screen.y};
  for (Object* up = control.parent(); up; up = up->parent())
    if (up->Get<RectMask>()) room = room.Intersect(up->rect().world);
  const float scale = std::max(0.01f, control.rect().unitScale);
  auto side = [&](float space) { return std::clamp(space / scale, 0.f, outset); };
  const float left = side(at.x - room.x);
  const float right = side(room.x + room.w - (at.x + at.w));
  const float top = side(at.y - room.y);
  const float bottom = side(room.y + room.h - (at.y + at.h));
  RectTransform& r = frame.rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 0.5f};
  r.localScale = {1, 1};
  r.sizeDelta = {left + right, top + bottom};
  r.anchoredPosition = {(right - left) / 2 + shift.x, (top - bottom) / 2 + shift.y};
}

}  // namespace tw::engine
