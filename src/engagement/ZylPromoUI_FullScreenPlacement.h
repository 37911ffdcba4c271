// The grid client's full-screen placement: holds the carousel, shows it with the client's ads
// and closes it by its close button or the back key. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engagement/ZylPromoData.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

class ZylPromoUI_FullScreenView;

class ZylPromoUI_FullScreenPlacement : public engine::Component {
 public:
  engine::Ref<ZylPromoUI_FullScreenView> m_FullScreenView;

  [[nodiscard]] bool IsShowing() const;
  void Show(const std::vector<ZylPromoAd>& ads, int32_t indexFirstAdToShow,
            const std::optional<std::string>& localisedText);
  void CloseButtonClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace tw
