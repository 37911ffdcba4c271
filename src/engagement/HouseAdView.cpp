/*
 * Copies the ads service's banner state onto the banner object after each frame's updates, and
 * sends taps back to the service.
 */
#include "engagement/HouseAdView.h"

#include "engagement/AdsManager.h"
#include "engine/core/Object.h"
#include "engine/ui/theme/Theme.h"

namespace tw {

// Scales the banner's 84 units by the window: with a reference height of 1080, a window 2160
// pixels high gives 168 pixels.
float HouseAdView::StripHeight(float screenHeight) {
  return kSize.y * screenHeight / engine::Theme::Get().referenceResolution.y;
}

void HouseAdView::OnBannerTapped() {
  if (platform::AdsService* ads = AdsServiceOfDevice()) ads->BannerClicked();
}

void HouseAdView::LateUpdate() {
  engine::Object* shown = banner.get();
  if (!shown) return;
  platform::AdsService* ads = AdsServiceOfDevice();
  platform::BannerState state = ads ? ads->Banner() : platform::BannerState{};
  if (shown->activeSelf() != state.visible) shown->SetActive(state.visible);
  if (!state.visible) return;
  auto& r = shown->rect();
  if (state.centre) {
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0};
    r.anchoredPosition = {0, 0};
  } else {
    // The margin is in pixels; the layout works in reference units.
    float unit = object().rect().unitScale > 0 ? object().rect().unitScale : 1;
    // Anchored at the bottom right and moved left by the margin: 90 pixels at a scale of 1.5 are
    // 60 units. A scale of zero or less counts as 1.
    r.anchorMin = r.anchorMax = r.pivot = {1, 0};
    r.anchoredPosition = {-static_cast<float>(state.marginRight) / unit, 0};
  }
}

}  // namespace tw
