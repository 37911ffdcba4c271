// Makes the camera on its object follow a target in the plane, after every update of the frame,
// with critically damped smoothing per axis and optional bounds. The target's point is its
// placement in world units: its rect's anchored position, composed with its parents' positions
// and scales. Without a target, or in a frame where no game time passes, the camera stays.
// Main thread only.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Utility {

class MyCameraFollow2D : public tw::engine::Component {
 public:
  void SetTarget(tw::engine::Object* target) { mTarget = target; }
  [[nodiscard]] tw::engine::Object* Target() const { return mTarget.get(); }
  // Seconds to catch up, roughly, on each axis.
  void SetSmoothTime(float x, float y) {
    mSmoothTimeX = x;
    mSmoothTimeY = y;
  }
  // While bound, the camera's centre stays inside the box of the two corners, in either order.
  void SetBounds(bool isBound, tw::engine::Vec2 min = {-10, -5}, tw::engine::Vec2 max = {10, 5}) {
    mIsBound = isBound;
    mMinPosition = {std::min(min.x, max.x), std::min(min.y, max.y)};
    mMaxPosition = {std::max(min.x, max.x), std::max(min.y, max.y)};
  }
  [[nodiscard]] tw::engine::Vec2 Velocity() const { return mVelocity; }

  // A world object's point in the plane, as the camera follows it.
  [[nodiscard]] static tw::engine::Vec2 WorldPoint(const tw::engine::Object& object);

 protected:
  void LateUpdate() override;

 private:
  tw::engine::Ref<tw::engine::Object> mTarget;
  float mSmoothTimeX = 0.05f;
  float mSmoothTimeY = 0.05f;
  bool mIsBound = false;
  tw::engine::Vec2 mMinPosition{-10, -5};
  tw::engine::Vec2 mMaxPosition{10, 5};
  tw::engine::Vec2 mVelocity{0, 0};
};

}  // namespace Utility
