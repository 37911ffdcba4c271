// The grid client's launch button: one ad's icon, the next ad's at every tap, and a tap opens
// the full-screen view at the ad it showed. It shows only once the client hands it ads and the
// icon is local; impressions count from 0 each time it is enabled. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engagement/ZylPromoData.h"
#include "engagement/ZylPromoTexturePool.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

namespace engine {
class Image;
}

class ZylPromoUI_LaunchButton : public engine::Component {
 public:
  // Shown while the button shows an ad.
  engine::Ref<engine::Object> m_Content;
  engine::Ref<engine::Image> m_IconImage;

  std::optional<ZylPromoIconConfig> m_config;
  std::vector<ZylPromoAd> m_ads;
  int32_t m_currentAd = 0;
  int32_t m_impressionCount = 0;

  [[nodiscard]] bool IsShowing() const;
  // From the client: the settings and ads to show; none or no ads leave it hidden.
  void TryActivateLaunchButton(const ZylPromoIconConfig* config, std::vector<ZylPromoAd> ads);
  void TryShow();
  void LaunchButtonClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClearIcon();
};

// Shows `sprite` in `image`, or nothing at all (no plain box) while there is none.
void ShowPromoSprite(engine::Image& image, const PromoSprite& sprite);

}  // namespace tw
