// What a host app that switches the grid cross-promotion client on tells it and is told by it.
// Called on the main thread.
#pragma once

#include <cstdint>

#include "engagement/ZylPromoData.h"

namespace tw {

class IZylPromoHandler {
 public:
  virtual ~IZylPromoHandler() = default;
  // Whether the launch button may appear now.
  virtual bool CanShowLaunchButton() = 0;
  // The launch button shows `ad`; the number counts from 0 each time the button is enabled.
  virtual void OnShowLaunchButton(const ZylPromoAd& ad, int32_t impressionNumber) = 0;
  // Whether a tap on the launch button may open the full-screen view.
  virtual bool OnFullScreenViewRequestedFromLaunchButton(const ZylPromoAd& ad) = 0;
  virtual void OnShowFullScreenView(const ZylPromoAd& ad) = 0;
  // The player asked for `ad`'s store page.
  virtual void OpenStorePage(const ZylPromoAd& ad) = 0;
  virtual void OnCloseFullScreenView() = 0;
};

}  // namespace tw
