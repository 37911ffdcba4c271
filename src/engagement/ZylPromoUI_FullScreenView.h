// The grid client's full-screen carousel: three pages side by side in a horizontal scroll view,
// always at rest on the middle one, which shows the current ad between its neighbours. A swipe
// or an arrow moves to page 1 or 3, and the end of that move recentres the carousel on the new
// current ad, so the ads wrap endlessly both ways. Positions are the scroll view's normalised
// ones: 0 page 1, 0.5 page 2, 1 page 3. It sits on the scroll view's object and takes the same
// drags. Main thread only.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engagement/ZylPromoData.h"
#include "engagement/ZylPromoTexturePool.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/EventHandlers.h"

namespace tw {

namespace engine {
class Button;
class HorizontalLayout;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class ZylPromoUI_FullScreenView : public engine::Component,
                                  public engine::IEndDragHandler,
                                  public engine::IBeginDragHandler {
 public:
  static constexpr int32_t m_pageCount = 3;
  static constexpr float m_spacing = 0.5f;
  static constexpr float m_snapDistance = 0.16665f;
  static constexpr float accuracy = 0.0001f;
  static constexpr float m_transitionDuration = 0.25f;
  static constexpr const char* m_defualtButtonLocalisation = "PLAY FOR FREE";

  engine::Ref<engine::Image> m_ImagePrev, m_Image, m_ImageNext;
  engine::Ref<engine::Object> m_scrolledContent;
  engine::Ref<engine::HorizontalLayout> m_pipHorizontalGroup;
  PromoSprite m_emptyPip, m_fullPip;
  engine::Ref<engine::Button> m_previousAdButton, m_nextAdButton;
  std::array<engine::Ref<engine::Text>, 3> m_buttonTextField;
  engine::Ref<engine::ScrollRect> m_contentScroller;
  float m_startPosition = 0.5f;
  float m_endPosition = 0.5f;
  float m_startDragPostion = 0.5f;
  // A move runs.
  bool m_positionAnimator = false;
  int32_t m_pageNumber = 2;
  std::vector<ZylPromoAd> m_ads;
  std::vector<engine::Ref<engine::Image>> m_pips;
  int32_t currentAd = 0;

  void OnEndDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;

  void WillShow(const std::vector<ZylPromoAd>& ads, int32_t indexFirstAdToShow,
                const std::optional<std::string>& localisedText);
  void RefreshContent(int32_t index);
  void SetupAdPips();
  void PrepareButtonText(const std::optional<std::string>& text);
  void ManageAdScrollingUiAndFunctionality(size_t count);
  void LeftButtonClicked();
  void RightButtonClicked();
  void PlayForFreeButtonClicked();
  void MoveToPage(int32_t page);
  void StartScrollAnimation(float target);
  // The page the carousel rests on, snapping to it exactly; none between pages.
  std::optional<int32_t> DockedToPageNumber();
  [[nodiscard]] static bool CloseEnough(float a, float b) { return std::abs(a - b) < accuracy; }
  [[nodiscard]] int32_t PreviousAd() const;
  [[nodiscard]] int32_t NextAd() const;

  // The normalised horizontal position now.
  [[nodiscard]] float position() const;
  // Cubic ease-in-out of t in 0..1.
  [[nodiscard]] static float Ease(float t);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void SetPosition(float value);
  engine::Task Move();
  void ClearPage(engine::Image* page);

  float position_ = 0.5f;
  bool dragging_ = false;
};

}  // namespace tw
