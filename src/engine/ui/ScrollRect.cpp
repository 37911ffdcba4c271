/*
 * Moves a content object inside a viewport in answer to drags, the wheel and direct calls, and
 * animates it between them. OnBeginDrag records a starting point, OnDrag places the content
 * relative to it, and LateUpdate measures the speed during the drag, then glides or springs back
 * after it. Overshoot defines the allowed range for all of these, and position changes go through
 * SetContentPosition, which raises onValueChanged. Sizes come from the last layout's pixel
 * rectangles.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiLayout.h"

namespace tw::engine {
namespace {

// Returns a reference, so the per-axis loops can write through it: 0 is x, anything else y.
float& Axis(Vec2& v, int k) { return k == 0 ? v.x : v.y; }

// A critically damped spring towards `target` (the elastic pull-back).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when elasticity is set to zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  // A cheap approximation of exp(-x) that stays between 0 and 1 for any step, so a long frame
  // cannot make the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // no overshooting the rest position
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// World rectangles are in pixels, so dividing by the pixels per unit gives reference units: 600
// pixels at scale 2 are 300 units. A scale of zero counts as 1 to avoid dividing by it.
Vec2 ScrollRect::ViewSize() const {
  const Object* v = viewport ? viewport.get() : &object();
  const RectTransform& r = v->rect();
  float s = r.unitScale > 0 ? r.unitScale : 1;
  return {r.world.w / s, r.world.h / s};
}

Vec2 ScrollRect::ContentSize() const {
  const Object* c = content.get();
  if (!c) return {};
  const RectTransform& r = c->rect();
  float s = r.unitScale > 0 ? r.unitScale : 1;
  return {r.world.w / s, r.world.h / s};
}

// The content is anchored at the viewport's top-left: x runs from -range to 0, y from 0 to range.
Vec2 ScrollRect::Overshoot(Vec2 p) const {
  Vec2 range{std::max(0.f, ContentSize().x - ViewSize().x),
             std::max(0.f, ContentSize().y - ViewSize().y)};
  Vec2 over;
  // The result is signed, so p - Overshoot(p) is the nearest allowed position. With content 1000
  // high in a view of 400 the range is 600: y = 650 gives 50, y = -20 gives -20.
  over.x = p.x > 0 ? p.x : p.x < -range.x ? p.x + range.x : 0;
  over.y = p.y < 0 ? p.y : p.y > range.y ? p.y - range.y : 0;
  return over;
}

Vec2 ScrollRect::ContentPosition() const {
  return content ? content->rect().anchoredPosition : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
  Object* c = content.get();
  // An unchanged position raises no event. The new one is stored before the event, so handlers
  // already see it.
  if (!c || c->rect().anchoredPosition == p) return;
  c->rect().anchoredPosition = p;
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
  onValueChanged.Raise({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::RubberDelta(float over, float viewSize) const {
  if (viewSize <= 0) return 0;
  // The pull weakens with distance and never reaches viewSize. In a view of 400, dragging 100 past
  // the end shows about 48.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

float ScrollRect::horizontalNormalizedPosition() const {
  float range = ContentSize().x - ViewSize().x;
  return range <= 0 ? 0 : std::clamp(-ContentPosition().x / range, 0.f, 1.f);
}

float ScrollRect::verticalNormalizedPosition() const {
  float range = ContentSize().y - ViewSize().y;
  // Position y = 0 shows the top, which counts as 1, hence the inversion: y = 150 in a range of
  // 600 gives 0.75. Content that fits also reports 1, while the horizontal counterpart reports 0.
  return range <= 0 ? 1 : std::clamp(1 - ContentPosition().y / range, 0.f, 1.f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  float range = std::max(0.f, ContentSize().x - ViewSize().x);
  Vec2 p = ContentPosition();
  // Inverts the getter: x runs from 0 down to -range. The velocity is left alone, so a glide
  // carries on from the new place.
  p.x = -std::clamp(v, 0.f, 1.f) * range;
  SetContentPosition(p);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  float range = std::max(0.f, ContentSize().y - ViewSize().y);
  Vec2 p = ContentPosition();
  p.y = (1 - std::clamp(v, 0.f, 1.f)) * range;
  SetContentPosition(p);
}

void ScrollRect::ScrollTo(const Object& child) {
  if (!content || !child.IsChildOf(*content)) return;
  // The rectangles read below come from the layout, so it is brought up to date first.
  if (Runtime::Exists()) UiLayout::EnsureFresh(Runtime::Get().scenes());
  const Object* v = viewport ? viewport.get() : &object();
  const Rect& view = v->rect().world;
  const Rect& c = child.rect().world;
  float s = v->rect().unitScale > 0 ? v->rect().unitScale : 1;
  Vec2 p = ContentPosition();
  // Screen y grows downwards, and raising p.y moves the content up. For a child below the view the
  // smaller distance wins: in a view of 0 to 400, a child at 500 to 560 moves by 160, but one at
  // 100 to 700 moves by only 100, so its top stays visible.
  if (vertical) {
    if (c.y < view.y)
      p.y -= (view.y - c.y) / s;
    else if (c.y + c.h > view.y + view.h)
      p.y += std::min(c.y - view.y, c.y + c.h - view.y - view.h) / s;
  }
  if (horizontal) {
    if (c.x < view.x)
      p.x += (view.x - c.x) / s;
    else if (c.x + c.w > view.x + view.w)
      p.x -= std::min(c.x - view.x, c.x + c.w - view.x - view.w) / s;
  }
  p = p - Overshoot(p);
  // A glide still running would carry the child away again.
  StopMovement();
  SetContentPosition(p);
}

void ScrollRect::OnPointerDown(PointerEventData&) {
  // A finger on a gliding list stops it.
  if (!dragging_) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // Without content dragging_ stays false, so OnDrag ignores the rest of the gesture.
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down, so the list stays under it once the drag starts.
  dragStartPointer_ = data.pressPosition;
  dragStartContent_ = prevPosition_ = ContentPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  Vec2 view = ViewSize(), size = ContentSize();
  const Object* v = viewport ? viewport.get() : &object();
  float s = v->rect().unitScale > 0 ? v->rect().unitScale : 1;
  // Measured from the press rather than summed per event, so damping at the ends does not build up
  // and the content returns with the finger.
  Vec2 moved = (data.position - dragStartPointer_) * (1 / s);
  Vec2 p = dragStartContent_;
  // Units are y up; the screen is y down. Content that fits its viewport stays put.
  if (horizontal && size.x > view.x) p.x += moved.x;
  if (vertical && size.y > view.y) p.y -= moved.y;
  Vec2 over = Overshoot(p);
  // Clamped stops at the limit, Elastic goes past it by the damped distance, and Unrestricted
  // keeps p as it is.
  for (int k = 0; k < 2; ++k) {
    float o = Axis(over, k);
    if (o == 0) continue;
    if (movementType == Movement::Clamped)
      Axis(p, k) -= o;
    else if (movementType == Movement::Elastic)
      Axis(p, k) += RubberDelta(o, Axis(view, k)) - o;
  }
  SetContentPosition(p);
}

// velocity_ is kept on purpose: LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(float lines) {
  if (!content || dragging_) return;
  const Vec2 view = ViewSize(), size = ContentSize();
  Vec2 p = ContentPosition();
  // The wheel drives one axis, vertical first. Positive lines move towards the top or left end: 3
  // lines are 180 units.
  if (vertical && size.y > view.y)
    p.y -= lines * kWheelStep;
  else if (horizontal && size.x > view.x)
    p.x += lines * kWheelStep;
  else
    return;
  const Vec2 over = Overshoot(p);
  p.x -= over.x;
  p.y -= over.y;
  velocity_ = {};
  SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
  if (!content || !Runtime::Exists()) return;
  float dt = static_cast<float>(Runtime::Get().time().unscaledDeltaTime);
  // Also protects the division by dt below.
  if (dt <= 0) return;
  Vec2 p = ContentPosition(), before = p;
  Vec2 over = Overshoot(p);
  const bool axes[2] = {horizontal, vertical};
  if (!dragging_) {
    for (int k = 0; k < 2; ++k) {
      float& vel = Axis(velocity_, k);
      if (!axes[k]) {
        vel = 0;
        continue;
      }
      float o = Axis(over, k);
      // Past an end the spring takes over from inertia, starting with the glide's velocity, so the
      // movement has no jerk.
      if (movementType == Movement::Elastic && o != 0) {
        float target = Axis(p, k) - o;
        Axis(p, k) = SmoothDamp(Axis(p, k), target, vel, elasticity, dt);
        // The spring only creeps towards its target, so the last hundredth of a unit is snapped to
        // let it come to rest.
        if (std::fabs(Axis(p, k) - target) < 0.01f) {
          Axis(p, k) = target;
          vel = 0;
        }
      } else if (inertia && vel != 0) {
        // Raising to the power dt makes the slowdown independent of frame rate: at 0.135, half a
        // second leaves about 37 percent.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        Axis(p, k) += vel * dt;
      } else {
        vel = 0;
      }
    }
    if (movementType == Movement::Clamped) p = p - Overshoot(p);
  } else if (inertia) {
    // Blends in each frame's speed, about a sixth at 60 frames a second and fully from 0.1 s. A
    // finger held still before lifting thus lets the speed fade, and the list is not flung.
    Vec2 now = (p - prevPosition_) * (1 / dt);
    velocity_ = velocity_ + (now - velocity_) * std::min(1.f, dt * 10);
  }
  if (!(p == before)) SetContentPosition(p);
  prevPosition_ = p;
}

}  // namespace tw::engine
