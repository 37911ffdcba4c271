// The player's choice of the pixel-perfect picture layout, kept in the settings store as
// "KEY_PIXEL_PERFECT" (1 on, 0 off; off when never set). The graphics settings and the play
// scene's picture read it. Main thread only.
#pragma once

namespace tw {

class GraphicFilterS {
 public:
  static constexpr const char* KEY_PIXEL_PERFECT = "KEY_PIXEL_PERFECT";

  [[nodiscard]] static bool isUsePixelPerfect();
  static void SetIsUsePixelPerfect(bool value);
};

}  // namespace tw
