// TextAnchor: the nine places a block (text lines, layout children) can sit in its rectangle.
#pragma once

namespace tw::engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Horizontal and vertical fractions of an anchor: 0 left/top, 0.5 centre, 1 right/bottom.
[[nodiscard]] constexpr float AnchorFractionX(TextAnchor a) {
  return static_cast<int>(a) % 3 * 0.5f;
}
[[nodiscard]] constexpr float AnchorFractionY(TextAnchor a) {
  const int row = static_cast<int>(a) / 3;  // 0, 1 or 2
  return static_cast<float>(row) * 0.5f;
}

}  // namespace tw::engine
