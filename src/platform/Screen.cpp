/*
 * Computes the safe area, giving left and top precedence: width 100 with insets 70 and 50 cuts
 * right to 30, leaving width 0.
 */
#include "platform/Screen.h"

#include <algorithm>

namespace tw::platform {

PixelRect Screen::SafeArea() const {
  const int left = std::clamp(insets_.left, 0, width_);
  const int top = std::clamp(insets_.top, 0, height_);
  const int right = std::clamp(insets_.right, 0, width_ - left);
  const int bottom = std::clamp(insets_.bottom, 0, height_ - top);
  return {left, top, width_ - left - right, height_ - top - bottom};
}

}  // namespace tw::platform
