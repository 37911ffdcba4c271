// Draws the ads service's banner as the device has it: the app's own house banner at the bottom
// of the screen, centred or kept clear of the right edge by the banner's margin, over everything
// else. A tap on it is a tap on the banner. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace tw {

class HouseAdView : public engine::Component {
 public:
  // The banner: wide and short, as a phone banner is, in reference units. Its canvas follows
  // the screen's height, so the strip it takes at the bottom is the same share of any window.
  static constexpr engine::Vec2 kSize{640, 84};
  // The height in pixels of that strip on a window `screenHeight` pixels high.
  [[nodiscard]] static float StripHeight(float screenHeight);

  // The banner itself, a child of this canvas object.
  engine::Ref<engine::Object> banner;
  void OnBannerTapped();

 protected:
  void LateUpdate() override;
};

}  // namespace tw
