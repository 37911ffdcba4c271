/*
 * Runs the carousel as one position between 0 and 1. WillShow takes the ads, rebuilds the pips and
 * calls RefreshContent, which fills the three pages and centres on page 2. Arrows and swipes start
 * Move, a task that eases the position to its target and, on page 1 or 3, calls RefreshContent
 * with the neighbouring ad. During a drag the position is read from the scroll view; otherwise
 * position_ holds it and is written to the scroll view. A texture requested for a page is given
 * back by ClearPage.
 */
#include "engagement/ZylPromoUI_FullScreenView.h"

#include <cmath>

#include "engagement/ZylPromo.h"
#include "engagement/ZylPromoUI_LaunchButton.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace tw {

// Two cubic halves that meet at 0.5: t = 0.25 gives 0.5 cubed / 2 = 0.0625, and t = 0.75 gives
// (-0.125 + 2) / 2 = 0.9375.
float ZylPromoUI_FullScreenView::Ease(float t) {
  float u = 2 * t;
  if (u < 1) return u * u * u / 2;
  u -= 2;
  return (u * u * u + 2) / 2;
}

void ZylPromoUI_FullScreenView::Start() {
  // The three pages side by side, each as wide as the carousel.
  if (engine::Object* content = m_scrolledContent.get()) {
    auto& r = content->rect();
    r.anchorMin = {0, 0};
    // An anchor maximum of 3 with no size delta makes the content three times its parent's width,
    // and still so after a resize.
    r.anchorMax = {static_cast<float>(m_pageCount), 1};
    r.pivot = {0, 1};
    r.sizeDelta = {0, 0};
  }
}

float ZylPromoUI_FullScreenView::position() const {
  engine::ScrollRect* scroll = m_contentScroller.get();
  return dragging_ && scroll ? scroll->horizontalNormalizedPosition() : position_;
}

void ZylPromoUI_FullScreenView::SetPosition(float value) {
  position_ = value;
  if (engine::ScrollRect* scroll = m_contentScroller.get())
    scroll->SetHorizontalNormalizedPosition(value);
}

void ZylPromoUI_FullScreenView::LateUpdate() {
  // Until the first layout the scroll view knows no sizes: the position is put again each frame.
  if (!dragging_) SetPosition(position_);
}

void ZylPromoUI_FullScreenView::OnBeginDrag(engine::PointerEventData&) {
  // Read before the flag is set, so the swipe is measured from position_, not from what the scroll
  // view reports.
  m_startDragPostion = position();
  dragging_ = true;
}

void ZylPromoUI_FullScreenView::OnEndDrag(engine::PointerEventData&) {
  // Read while dragging_ is still set: afterwards position() would return the value from before
  // the drag.
  float now = position();
  dragging_ = false;
  position_ = now;
  if (auto page = DockedToPageNumber()) {
    m_pageNumber = *page;
    return;
  }
  const float sign = now >= m_startDragPostion ? 1.f : -1.f;
  // A third of a page step is enough to turn the page. From page 2 a swipe to higher positions
  // gives 1 + 2 - 1 = 2, so position 1 (page 3); the other way gives 0 (page 1).
  if (std::abs(now - m_startDragPostion) >= m_snapDistance) {
    const int32_t target = static_cast<int32_t>(sign) + m_pageNumber - 1;
    if (target >= 0 && target < m_pageCount) StartScrollAnimation(target * m_spacing);
    return;
  }
  m_startPosition = now;
  float target = m_endPosition;
  // A shorter swipe goes to the rest position whose window holds it. Dragged from 0.5 up to 0.6, t
  // = 0 reaches only to 0.16665, while t = 0.5 covers 0.16665 to 0.66665, so the carousel returns
  // to 0.5.
  for (float t : {0.f, 0.5f, 1.f}) {
    float low = sign > 0 ? t - m_spacing + m_snapDistance : t - m_snapDistance;
    float high = sign > 0 ? t + m_snapDistance : t + m_spacing - m_snapDistance;
    if (now >= low && now <= high) {
      target = t;
      break;
    }
  }
  if (CloseEnough(now, target)) return;
  m_endPosition = target;
  // One move at a time: two tasks would both write the position.
  StopAllTasks();
  m_positionAnimator = true;
  StartTask(Move());
}

std::optional<int32_t> ZylPromoUI_FullScreenView::DockedToPageNumber() {
  float now = position();
  for (int32_t page = 1; page <= m_pageCount; ++page) {
    float at = static_cast<float>(page - 1) * m_spacing;
    if (CloseEnough(now, at)) {
      SetPosition(at);
      return page;
    }
  }
  return std::nullopt;
}

void ZylPromoUI_FullScreenView::WillShow(const std::vector<ZylPromoAd>& ads,
                                         int32_t indexFirstAdToShow,
                                         const std::optional<std::string>& localisedText) {
  m_ads = ads;
  // An index outside the list falls back to the first ad.
  currentAd = indexFirstAdToShow >= 0 && indexFirstAdToShow < static_cast<int32_t>(ads.size())
                  ? indexFirstAdToShow
                  : 0;
  m_contentScroller = object().Get<engine::ScrollRect>();
  ManageAdScrollingUiAndFunctionality(m_ads.size());
  PrepareButtonText(localisedText);
  SetupAdPips();
  // Comes after SetupAdPips, because it marks the current ad's pip among those just made.
  RefreshContent(currentAd);
}

void ZylPromoUI_FullScreenView::ManageAdScrollingUiAndFunctionality(size_t count) {
  const bool several = count > 1;
  for (engine::Button* arrow : {m_previousAdButton.get(), m_nextAdButton.get()})
    if (arrow) arrow->object().SetActive(several);
  if (engine::HorizontalLayout* pips = m_pipHorizontalGroup.get())
    pips->object().SetActive(several);
  if (engine::ScrollRect* scroll = m_contentScroller.get()) scroll->horizontal = several;
}

void ZylPromoUI_FullScreenView::PrepareButtonText(const std::optional<std::string>& text) {
  for (auto& field : m_buttonTextField)
    if (engine::Text* t = field.get()) t->SetText(text ? *text : m_defualtButtonLocalisation);
}

void ZylPromoUI_FullScreenView::SetupAdPips() {
  engine::HorizontalLayout* row = m_pipHorizontalGroup.get();
  // Emptied even without a row, so that no reference to an earlier set of pips is used.
  m_pips.clear();
  if (!row) return;
  engine::Object& rowObject = row->object();
  std::vector<engine::Object*> old;
  for (const auto& child : rowObject.children()) old.push_back(child.get());
  for (engine::Object* child : old) {
    // Out of the layout at once; gone at the end of the frame.
    child->SetActive(false);
    engine::Object::Destroy(*child);
  }
  const engine::Vec2 pipSize = m_emptyPip ? engine::Vec2{static_cast<float>(m_emptyPip->width()),
                                                         static_cast<float>(m_emptyPip->height())}
                                          : engine::Vec2{0, 0};
  for (size_t i = 0; i < m_ads.size(); ++i) {
    engine::Object& pip = rowObject.AddChild("Ad Pip " + std::to_string(i));
    pip.rect().localScale = {1, 1};
    pip.rect().sizeDelta = pipSize;
    auto& image = pip.Add<engine::Image>();
    image.SetSprite(m_emptyPip);
    image.raycastTarget = false;
    m_pips.emplace_back(&image);
  }
  const auto count = static_cast<float>(m_ads.size());
  // Gaps lie only between pips: four pips 20 wide with spacing 10 need 10 * 3 + 4 * 20 = 110.
  rowObject.rect().sizeDelta.x = row->spacing * (count - 1) + count * pipSize.x;
}

int32_t ZylPromoUI_FullScreenView::PreviousAd() const {
  const auto n = static_cast<int32_t>(m_ads.size());
  // Adding n keeps the remainder from going negative: ad 0 of 4 gives (0 - 1 + 4) % 4 = 3. The
  // test for 0 avoids a division by zero.
  return n == 0 ? 0 : (currentAd - 1 + n) % n;
}

int32_t ZylPromoUI_FullScreenView::NextAd() const {
  const auto n = static_cast<int32_t>(m_ads.size());
  return n == 0 ? 0 : (currentAd + 1) % n;
}

void ZylPromoUI_FullScreenView::ClearPage(engine::Image* page) {
  if (!page || !page->sprite()) return;
  // The copy keeps the sprite at hand for the release after the image has let go of it.
  PromoSprite old = page->sprite();
  ShowPromoSprite(*page, nullptr);
  ZylPromo::ReleaseFullScreenTexture(old);
}

void ZylPromoUI_FullScreenView::RefreshContent(int32_t index) {
  if (m_ads.empty()) return;
  auto pip = [this](int32_t ad, const PromoSprite& sprite) {
    if (ad >= 0 && ad < static_cast<int32_t>(m_pips.size()))
      if (engine::Image* image = m_pips[static_cast<size_t>(ad)].get()) image->SetSprite(sprite);
  };
  // The old ad's pip must be emptied before currentAd changes, or it would stay marked.
  pip(currentAd, m_emptyPip);
  currentAd = index;
  pip(currentAd, m_fullPip);
  // With two ads both neighbours are the same ad, and with one all three pages show it. Every page
  // still makes its own request, so that each ClearPage has one to give back.
  const int32_t shown[] = {PreviousAd(), currentAd, NextAd()};
  engine::Image* pages[] = {m_ImagePrev.get(), m_Image.get(), m_ImageNext.get()};
  for (int i = 0; i < 3; ++i) {
    ClearPage(pages[i]);
    PromoSprite sprite =
        ZylPromo::RequestFullScreenTexture(m_ads[static_cast<size_t>(shown[i])].FullScreenTexture);
    if (pages[i])
      ShowPromoSprite(*pages[i], sprite);
    else
      ZylPromo::ReleaseFullScreenTexture(sprite);
  }
  // The ad that was moved to is now on the middle page as well, so this jump back to the centre
  // shows the same picture.
  SetPosition(0.5f);
  m_startPosition = m_endPosition = 0.5f;
  m_pageNumber = 2;
  ZylPromo::OnShowFullScreenView(m_ads[static_cast<size_t>(currentAd)]);
}

void ZylPromoUI_FullScreenView::OnDisable() {
  ClearPage(m_ImagePrev.get());
  ClearPage(m_Image.get());
  ClearPage(m_ImageNext.get());
  m_positionAnimator = false;
  dragging_ = false;
}

void ZylPromoUI_FullScreenView::LeftButtonClicked() { StartScrollAnimation(0); }

void ZylPromoUI_FullScreenView::RightButtonClicked() { StartScrollAnimation(1); }

void ZylPromoUI_FullScreenView::MoveToPage(int32_t page) {
  if (page < 1 || page > m_pageCount || page == m_pageNumber) return;
  StartScrollAnimation(static_cast<float>(page - 1) * m_spacing);
}

void ZylPromoUI_FullScreenView::StartScrollAnimation(float target) {
  m_endPosition = target;
  // Starts from where the carousel is now, so that a new move does not jump when it interrupts
  // another.
  m_startPosition = position();
  StopAllTasks();
  m_positionAnimator = true;
  StartTask(Move());
}

engine::Task ZylPromoUI_FullScreenView::Move() {
  const float start = m_startPosition, end = m_endPosition;
  // Time grows with distance: one page step takes 0.5 * 0.25 = 0.125, and the full width 0.25.
  const float duration = std::abs(start - end) * m_transitionDuration;
  float progress = 0;
  for (;;) {
    co_await engine::NextFrame();
    progress += static_cast<float>(engine::Runtime::Get().time().deltaTime);
    if (progress > duration) break;
    SetPosition(start + (end - start) * Ease(progress / duration));
  }
  // The last eased step may fall short of the end; the exact value lets DockedToPageNumber
  // recognise the page.
  SetPosition(end);
  m_positionAnimator = false;
  m_pageNumber = DockedToPageNumber().value_or(m_pageNumber);
  if (m_pageNumber == 3)
    RefreshContent(NextAd());
  else if (m_pageNumber == 1)
    RefreshContent(PreviousAd());
}

void ZylPromoUI_FullScreenView::PlayForFreeButtonClicked() {
  if (currentAd >= 0 && currentAd < static_cast<int32_t>(m_ads.size()))
    ZylPromo::PlayForFreeButtonClicked(m_ads[static_cast<size_t>(currentAd)]);
}

}  // namespace tw
