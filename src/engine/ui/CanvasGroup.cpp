/*
 * Clamps alpha to 0..1 and marks the runtime dirty only when the clamped value changes.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace tw::engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

}  // namespace tw::engine
