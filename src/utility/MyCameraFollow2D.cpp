#include "utility/MyCameraFollow2D.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"

namespace Utility {

using tw::engine::Object;
using tw::engine::Vec2;

namespace {

// One step of a critically damped spring from `current` toward `target`, with no speed limit;
// `velocity` carries over between steps. It never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

Vec2 MyCameraFollow2D::WorldPoint(const Object& object) {
  Vec2 point = object.rect().anchoredPosition;
  for (const Object* parent = object.parent(); parent; parent = parent->parent())
    point = parent->rect().anchoredPosition + parent->rect().localScale * point;
  return point;
}

void MyCameraFollow2D::LateUpdate() {
  const Object* target = mTarget.get();
  auto* camera = object().Get<tw::engine::Camera>();
  if (!target || !camera) return;
  // A paused frame would divide the spring's velocity by zero.
  const auto dt = static_cast<float>(tw::engine::Runtime::Get().time().deltaTime);
  if (dt <= 0) return;

  const Vec2 goal = WorldPoint(*target);
  float x = SmoothDamp(camera->position.x, goal.x, mVelocity.x, mSmoothTimeX, dt);
  float y = SmoothDamp(camera->position.y, goal.y, mVelocity.y, mSmoothTimeY, dt);
  if (mIsBound) {
    x = std::clamp(x, mMinPosition.x, mMaxPosition.x);
    y = std::clamp(y, mMinPosition.y, mMaxPosition.y);
  }
  // The camera's place is a point of the plane; it has no depth to keep.
  camera->position = {x, y};
}

}  // namespace Utility
