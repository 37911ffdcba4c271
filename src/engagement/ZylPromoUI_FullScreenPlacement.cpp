/*
 * Links the carousel to the ZylPromo client: Awake registers this placement and OnDestroy takes it
 * out again, Show fills the view and reveals it, and a close hides it and then tells the client.
 * The view is looked up through its reference at each use, and without one Show does nothing.
 */
#include "engagement/ZylPromoUI_FullScreenPlacement.h"

#include "engagement/ZylPromo.h"
#include "engagement/ZylPromoUI_FullScreenView.h"
#include "engine/core/Object.h"
#include "engine/input/Keyboard.h"

namespace tw {

bool ZylPromoUI_FullScreenPlacement::IsShowing() const {
  ZylPromoUI_FullScreenView* view = m_FullScreenView.get();
  return view && view->object().activeSelf();
}

void ZylPromoUI_FullScreenPlacement::Awake() { ZylPromo::RegisterFullScreenView(*this); }

void ZylPromoUI_FullScreenPlacement::OnDestroy() { ZylPromo::UnregisterFullScreenView(*this); }

void ZylPromoUI_FullScreenPlacement::OnEnable() {
  if (ZylPromoUI_FullScreenView* view = m_FullScreenView.get()) view->object().SetActive(false);
}

void ZylPromoUI_FullScreenPlacement::Update() {
  if (IsShowing() && engine::Keyboard::GetKeyUp(engine::Key::Escape)) CloseButtonClicked();
}

void ZylPromoUI_FullScreenPlacement::CloseButtonClicked() {
  if (ZylPromoUI_FullScreenView* view = m_FullScreenView.get()) view->object().SetActive(false);
  ZylPromo::CloseFullScreenViewClicked();
}

void ZylPromoUI_FullScreenPlacement::Show(const std::vector<ZylPromoAd>& ads,
                                          int32_t indexFirstAdToShow,
                                          const std::optional<std::string>& localisedText) {
  ZylPromoUI_FullScreenView* view = m_FullScreenView.get();
  if (!view) return;
  // Content is set before the object is activated, so that the view appears with its pages and
  // pips already filled.
  view->WillShow(ads, indexFirstAdToShow, localisedText);
  view->object().SetActive(true);
}

}  // namespace tw
