/*
 * Computes the scale for a screen size and holds the reference size, which stays positive because
 * other values are ignored.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace tw::engine {

void CanvasScaler::SetReferenceResolution(Vec2 reference) {
  if (reference.x <= 0 || reference.y <= 0 || reference == reference_) return;
  reference_ = reference;
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (mode == Mode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (screen.x <= 0 || screen.y <= 0) return 1;
  if (expand) return std::min(screen.x / reference_.x, screen.y / reference_.y);
  // Blending the two ratios in log space keeps a wide and a tall screen symmetric.
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // For a 2272 x 640 screen and the default reference, lw is 1 and lh is 0, so the middle blend
  // gives about 1.41; fitReferenceHeight then caps it at 1.
  float lw = std::log2(screen.x / reference_.x), lh = std::log2(screen.y / reference_.y);
  const float blended = std::exp2(lw + (lh - lw) * m);
  return fitReferenceHeight ? std::min(blended, screen.y / reference_.y) : blended;
}

}  // namespace tw::engine
