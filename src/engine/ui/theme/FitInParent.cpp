/*
 * Works out one scale for both axes from the parent's last laid-out size and writes it to
 * localScale when it differs. While the parent has no size yet, the previous fit_ stays in use, 1
 * at the start.
 */
#include "engine/ui/theme/FitInParent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

bool FitInParent::Fit() {
  RectTransform& r = object().rect();
  if (Object* parent = object().parent()) {
    const RectTransform& p = parent->rect();
    if (p.world.w > 0 && p.world.h > 0 && p.unitScale > 0) {
      const Vec2 parentSize{p.world.w / p.unitScale, p.world.h / p.unitScale};
      // Our own size in units, unscaled: the anchors' span plus sizeDelta.
      const Vec2 size = r.SizeIn(parentSize);
      if (size.x > 0 && size.y > 0 && cover)
        fit_ = std::max(parentSize.x / size.x, parentSize.y / size.y);
      else if (size.x > 0 && size.y > 0)
        fit_ = std::min(
            {1.f, (parentSize.x - 2 * margin) / size.x, (parentSize.y - 2 * margin) / size.y});
    }
  }
  // A parent smaller than its two margins gives a negative fit, which becomes 0 here instead of
  // mirroring the object.
  const float scale = std::max(0.f, fit_);
  if (std::fabs(scale - r.localScale.x) < 1e-4f && r.localScale.y == r.localScale.x) return false;
  r.localScale = {scale, scale};
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
  return true;
}

}  // namespace tw::engine
