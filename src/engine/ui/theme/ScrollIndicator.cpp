/*
 * Sizes and places a scroll bar's thumb in each late update from the list's current rectangles,
 * worked out in units rather than screen pixels.
 */
#include "engine/ui/theme/ScrollIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

namespace tw::engine {

void ScrollIndicator::LateUpdate() {
  if (!scroll || !thumb || !scroll->content) return;
  const RectTransform& track = object().rect();
  const RectTransform& content = scroll->content->rect();
  const Object* view = scroll->viewport ? scroll->viewport.get() : &scroll->object();
  if (track.unitScale <= 0 || content.unitScale <= 0) return;
  const float trackH = track.world.h / track.unitScale;
  const float viewH = view->rect().world.h / content.unitScale;
  const float contentH = content.world.h / content.unitScale;
  const bool fits = contentH <= viewH + 0.5f;
  if (thumb->activeSelf() == fits) thumb->SetActive(!fits);
  if (fits) return;
  // Track 200, view 300 and content 1200 give a thumb of 50; content 6000 would give 10, which the
  // default minThumb raises to 24.
  const float h = std::clamp(trackH * viewH / contentH, minThumb, trackH);
  // 1 is the top end of the scroll range, where the thumb sits at the top of the track.
  const float t = std::clamp(scroll->verticalNormalizedPosition(), 0.f, 1.f);
  RectTransform& r = thumb->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  const Vec2 want{0, h};
  // With a thumb of 50 in a track of 200, t at 0.5 lifts it 75 from the bottom.
  const Vec2 pos{0, (trackH - h) * t};
  if (r.sizeDelta == want && r.anchoredPosition == pos) return;
  r.sizeDelta = want;
  r.anchoredPosition = pos;
}

}  // namespace tw::engine
