/*
 * Shows one ad's icon at a time and reports to the ZylPromo client. OnEnable hides the content,
 * resets the impression count and announces the button; the client then hands over ads through
 * TryActivateLaunchButton, which picks the first ad and calls TryShow. Each icon obtained in
 * TryShow is given back by ClearIcon, or at once if there is no image to hold it.
 */
#include "engagement/ZylPromoUI_LaunchButton.h"

#include "engagement/ZylPromo.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace tw {

void ShowPromoSprite(engine::Image& image, const PromoSprite& sprite) {
  image.SetSprite(sprite);
  // Zero alpha hides the image, which without a sprite would draw as a plain white box.
  image.SetColor(sprite ? engine::Color{255, 255, 255, 255} : engine::Color{255, 255, 255, 0});
}

bool ZylPromoUI_LaunchButton::IsShowing() const {
  engine::Object* content = m_Content.get();
  return content && content->activeSelf();
}

void ZylPromoUI_LaunchButton::OnEnable() {
  if (engine::Object* content = m_Content.get()) content->SetActive(false);
  m_impressionCount = 0;
  ZylPromo::LaunchButtonPlacementActive(*this);
}

void ZylPromoUI_LaunchButton::OnDisable() {
  if (engine::Object* content = m_Content.get()) content->SetActive(false);
  ClearIcon();
  ZylPromo::LaunchButtonPlacementInactive(*this);
}

void ZylPromoUI_LaunchButton::ClearIcon() {
  engine::Image* icon = m_IconImage.get();
  if (!icon || !icon->sprite()) return;
  PromoSprite old = icon->sprite();
  ShowPromoSprite(*icon, nullptr);
  ZylPromo::ReleaseIconTexture(old);
}

void ZylPromoUI_LaunchButton::TryActivateLaunchButton(const ZylPromoIconConfig* config,
                                                      std::vector<ZylPromoAd> ads) {
  m_config = config ? std::optional(*config) : std::nullopt;
  m_ads = std::move(ads);
  if (!m_config || m_ads.empty()) return;
  // Ad 0 stands if no ad bears the configured name.
  m_currentAd = 0;
  for (size_t i = 0; i < m_ads.size(); ++i)
    if (m_ads[i].Name == m_config->FirstAd) {
      m_currentAd = static_cast<int32_t>(i);
      break;
    }
  TryShow();
}

void ZylPromoUI_LaunchButton::TryShow() {
  ClearIcon();
  if (m_currentAd < 0 || m_currentAd >= static_cast<int32_t>(m_ads.size())) return;
  const ZylPromoAd& ad = m_ads[static_cast<size_t>(m_currentAd)];
  PromoSprite sprite = ZylPromo::RequestIconTexture(ad.IconTexture);
  // Still downloading: the client's next hand-over shows it.
  if (!sprite) return;
  if (engine::Image* icon = m_IconImage.get()) {
    ShowPromoSprite(*icon, sprite);
  } else {
    ZylPromo::ReleaseIconTexture(sprite);
    return;
  }
  if (engine::Object* content = m_Content.get()) content->SetActive(true);
  // Reported before the increment, so the first impression after enabling is number 0.
  ZylPromo::OnShowLaunchButton(ad, m_impressionCount);
  ++m_impressionCount;
}

void ZylPromoUI_LaunchButton::LaunchButtonClicked() {
  // The request must come before the step to the next ad, so that the view opens at the ad that
  // was tapped. With three ads, index 2 then wraps to 0.
  ZylPromo::FullScreenViewRequestedFromLaunchButton(m_currentAd);
  if (m_ads.size() <= 1) return;
  m_currentAd = (m_currentAd + 1) % static_cast<int32_t>(m_ads.size());
  TryShow();
}

}  // namespace tw
