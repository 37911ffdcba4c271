/*
 * Builds the two grid promotion placements as object trees: a corner button, and a full-screen
 * carousel of three side-by-side pages. In both, the outer holder carries the placement component
 * and stays active while the visible child starts switched off, so the component can show it. In
 * the carousel, the close button calls the placement, while the arrows and the play button call
 * the view, which also receives the pages, pips and labels. Both builders are registered as
 * templates that return the holder.
 */
#include "engagement/views/GridPromoViews.h"

#include <cmath>

#include "engagement/ZylPromoUI_FullScreenPlacement.h"
#include "engagement/ZylPromoUI_FullScreenView.h"
#include "engagement/ZylPromoUI_LaunchButton.h"
#include "engagement/views/PromoViewParts.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LocalizedText.h"
#include "engine/ui/theme/Theme.h"
#include "frame/TemplateRegistry.h"

namespace tw {

using engine::Object;
using engine::Theme;
using engine::Vec2;

namespace {

// The height is shared between icon and caption: the icon ends 14 + 136 = 150 from the top, and
// the caption starts 206 - 10 - 44 = 152 from the top. Change one size and the others need
// checking.
constexpr Vec2 kLaunchButtonSize{170, 206};
constexpr float kIconSide = 136;
constexpr float kCaptionHeight = 44;
constexpr float kTopBand = 78;      // the title and the close button
constexpr float kBottomBand = 150;  // the pips and the play button
constexpr float kArrowRoom = 110;   // each side of the pages
constexpr Vec2 kPlaySize{400, 74};
constexpr int kPipSide = 18;

// A white disc, or a white ring, for the page pips; the image's colour tints it.
std::shared_ptr<engine::Texture> PipSprite(bool full) {
  std::vector<uint32_t> rgba(static_cast<size_t>(kPipSide) * kPipSide);
  // For a side of 18 the centre is 8.5, the outer radius 8.5 and the inner radius 5.5. Pixel
  // centres lie on whole numbers, hence the (side - 1) / 2.
  const float c = (kPipSide - 1) / 2.f, outer = kPipSide / 2.f - 0.5f, inner = outer - 3;
  for (int y = 0; y < kPipSide; ++y)
    for (int x = 0; x < kPipSide; ++x) {
      float d = std::hypot(x - c, y - c);
      // The edge fades over one pixel instead of stepping. Pixel (0, 8) lies about 8.51 from the
      // centre, so it gets 9 - 8.51 = 0.49 of full alpha; a corner, about 12 away, gets none.
      float alpha = std::clamp(outer + 0.5f - d, 0.f, 1.f);
      // The ring also fades in from the inside: nothing up to distance 5, full from 6 on.
      if (!full) alpha *= std::clamp(d - inner + 0.5f, 0.f, 1.f);
      // Every pixel is white, even where alpha is 0, so tinting and filtering bring no dark
      // fringe; only the top byte varies.
      rgba[static_cast<size_t>(y) * kPipSide + x] =
          0x00FFFFFFu | (static_cast<uint32_t>(alpha * 255) << 24);
    }
  return engine::Texture::FromRgba(kPipSide, kPipSide, std::move(rgba),
                                   full ? "grid-pip-full" : "grid-pip-empty");
}

// Places a child by the distances of its lower-left and upper-right corners from the anchors, and
// turns them into size and position for a centred pivot. Offsets {10, 10} and {-10, 54} give
// sizeDelta {-20, 44} and position {0, 32}. Insets from the right or the top are therefore
// negative.
Object& Stretch(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 offsetMin = {0, 0}, Vec2 offsetMax = {0, 0}) {
  Object& o = parent.AddChild(name);
  auto& r = o.rect();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
  r.anchoredPosition = {(offsetMin.x + offsetMax.x) / 2, (offsetMin.y + offsetMax.y) / 2};
  return o;
}

// Gives page `index` (0 to 2) its third of the content; index 1 spans 1/3 to 2/3. The content is
// three viewports wide, so one third is exactly one viewport.
engine::Image& PageImage(Object& content, const char* name, int index) {
  const float third = 1.f / 3;
  Object& page = Stretch(content, name, {third * static_cast<float>(index), 0},
                         {third * static_cast<float>(index + 1), 1});
  Object& picture = Stretch(page, "Picture", {0, 0}, {1, 1}, {12, 8}, {-12, -8});
  auto& image = picture.Add<engine::Image>();
  image.preserveAspect = true;
  ShowPromoSprite(image, nullptr);
  return image;
}

}  // namespace

ZylPromoUI_LaunchButton& BuildZylPromoLaunchButton(Object& root) {
  const auto& colors = Theme::Get().colors;
  Object& holder = root.AddChild("ZylPromoLaunchButton");
  holder.rect().Anchor({1, 0}, kLaunchButtonSize, {-24, 24});
  auto& launch = holder.Add<ZylPromoUI_LaunchButton>();

  Object& content = holder.AddChild("Content");
  content.rect().Fill();
  auto& frame = PromoPanel(content, colors.panelEdge, 18);
  auto& button = content.Add<engine::Button>();
  button.SetTargetGraphic(&frame);
  button.onClick.Add(engine::Bind(&launch, &ZylPromoUI_LaunchButton::LaunchButtonClicked));
  Object& face = Stretch(content, "Face", {0, 0}, {1, 1}, {5, 5}, {-5, -5});
  PromoPanel(face, colors.panel, 14).raycastTarget = false;

  Object& icon = content.AddChild("Icon");
  icon.rect().Anchor({0.5f, 1}, {kIconSide, kIconSide}, {0, -14});
  auto& picture = icon.Add<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  ShowPromoSprite(picture, nullptr);

  // Anchored to the bottom edge only, so the height comes from the offsets: 54 - 10 =
  // kCaptionHeight.
  Object& caption =
      Stretch(content, "Caption", {0, 0}, {1, 0}, {10, 10}, {-10, 10 + kCaptionHeight});
  PromoKeyLine(caption, "_GRID_PROMO_MORE_GAMES", engine::TextRole::Caption,
               engine::TextAnchor::MiddleCenter)
      .SetColor(colors.accent);

  launch.m_Content = &content;
  launch.m_IconImage = &picture;
  // Hidden until the client hands it ads whose icon is local.
  content.SetActive(false);
  return launch;
}

ZylPromoUI_FullScreenPlacement& BuildZylPromoFullScreenPlacement(Object& root) {
  using namespace engine::layout;
  const auto& colors = Theme::Get().colors;
  Object& holder = root.AddChild("ZylPromoFullScreen");
  holder.rect().Fill();
  auto& placement = holder.Add<ZylPromoUI_FullScreenPlacement>();

  Object& carousel = holder.AddChild("FullScreenView");
  carousel.rect().Fill();
  // A copy of the theme's colour, so the alpha set here does not touch the theme. 242 of 255 lets
  // about 5% of the background through.
  engine::Color shade = colors.backgroundDeep;
  shade.a = 242;
  carousel.Add<engine::Image>().SetColor(shade);

  Object& viewport = Stretch(carousel, "Viewport", {0, 0}, {1, 1}, {kArrowRoom, kBottomBand},
                             {-kArrowRoom, -kTopBand});
  viewport.Add<engine::RectMask>();
  viewport.Add<engine::Image>().SetColor({0, 0, 0, 0});
  Object& content = viewport.AddChild("Content");
  content.rect().anchorMin = {0, 0};
  // An anchor beyond 1 makes the content three times the viewport's width at any screen size. With
  // the pivot on the left and position 0, the left page is in view; the middle one needs a shift
  // of one viewport width to the left.
  content.rect().anchorMax = {3, 1};
  content.rect().pivot = {0, 1};
  content.rect().sizeDelta = {0, 0};
  content.rect().anchoredPosition = {0, 0};

  auto& scroll = carousel.Add<engine::ScrollRect>();
  scroll.content = &content;
  scroll.viewport = &viewport;
  scroll.horizontal = true;
  scroll.vertical = false;
  // No drift after release, and clamping keeps a drag from pulling past the outer pages.
  scroll.inertia = false;
  scroll.movementType = engine::ScrollRect::Movement::Clamped;
  auto& view = carousel.Add<ZylPromoUI_FullScreenView>();
  // The order of the indices is the order on screen, and must match the previous, current and next
  // roles of the fields.
  view.m_ImagePrev = &PageImage(content, "PagePrevious", 0);
  view.m_Image = &PageImage(content, "Page", 1);
  view.m_ImageNext = &PageImage(content, "PageNext", 2);
  view.m_scrolledContent = &content;
  view.m_contentScroller = &scroll;

  Object& title =
      Stretch(carousel, "Title", {0, 1}, {1, 1}, {kArrowRoom, -kTopBand}, {-kArrowRoom, 0});
  PromoKeyLine(title, "_GRID_PROMO_TITLE", engine::TextRole::Title,
               engine::TextAnchor::MiddleCenter);

  Object& close = detail::MakeCloseButton(
                      engine::Bind(&placement, &ZylPromoUI_FullScreenPlacement::CloseButtonClicked))
                      .Build(carousel);
  // Keeps the size the builder gave and changes only the place.
  close.rect().Anchor({1, 1}, close.rect().sizeDelta, {-20, -12});

  // Moves the arrow to the middle of the pages rather than of the screen: the bands of 150 and 78
  // put the viewport's centre (150 - 78) / 2 = 36 above the carousel's.
  auto arrow = [&](const char* name, const char* icon, Vec2 at, float dx,
                   void (ZylPromoUI_FullScreenView::*method)()) -> engine::Button* {
    Object& o = detail::MakeRoundButton(name, icon, {engine::ButtonKind::Round},
                                        engine::Bind(&view, method))
                    .Build(carousel);
    o.rect().Anchor(at, o.rect().sizeDelta, {dx, (kBottomBand - kTopBand) / 2});
    return o.Get<engine::Button>();
  };
  view.m_previousAdButton =
      arrow("Previous", "arrow_left", {0, 0.5f}, 22, &ZylPromoUI_FullScreenView::LeftButtonClicked);
  view.m_nextAdButton =
      arrow("Next", "arrow_right", {1, 0.5f}, -22, &ZylPromoUI_FullScreenView::RightButtonClicked);

  Object& pips = carousel.AddChild("Pips");
  // The row has no width; centred alignment spreads the pips evenly to both sides, whatever their
  // number. It occupies 118 to 136 from the bottom, between the play button's top at 24 + 74 = 98
  // and the pages at 150.
  pips.rect().Anchor({0.5f, 0}, {0, kPipSide}, {0, kPlaySize.y + 44});
  auto& row = pips.Add<engine::HorizontalLayout>();
  row.spacing = 12;
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  view.m_pipHorizontalGroup = &row;
  view.m_emptyPip = PipSprite(false);
  view.m_fullPip = PipSprite(true);

  Object& play = carousel.AddChild("Play");
  play.rect().Anchor({0.5f, 0}, kPlaySize, {0, 24});
  auto& face = PromoPanel(play, colors.accent, 16);
  auto& button = play.Add<engine::Button>();
  button.SetTargetGraphic(&face);
  button.onClick.Add(engine::Bind(&view, &ZylPromoUI_FullScreenView::PlayForFreeButtonClicked));
  // The label over its shadow and its lower edge, as one raised word.
  const char* names[] = {"Shadow", "Edge", "Label"};
  // Each offset is added to both corners, so the copies keep one size and differ only in position.
  // The shadow gets {26, 5} and {-22, -11}, which is sizeDelta {-48, -16} at {2, -3}. The label
  // comes last and so lies on top.
  const Vec2 offsets[] = {{2, -3}, {0, -1}, {0, 0}};
  const engine::Color tints[] = {{0, 0, 0, 90}, colors.accentDark, colors.textOnAccent};
  for (int i = 0; i < 3; ++i) {
    Object& field = Stretch(play, names[i], {0, 0}, {1, 1}, {24 + offsets[i].x, 8 + offsets[i].y},
                            {-24 + offsets[i].x, -8 + offsets[i].y});
    auto& text =
        PromoLine(field, engine::TextRole::ButtonOnAccent, engine::TextAnchor::MiddleCenter);
    text.SetColor(tints[i]);
    text.SetText(ZylPromoUI_FullScreenView::m_defualtButtonLocalisation);
    // The view holds all three copies, since a new wording has to be set on each of them or the
    // old one would show behind the label.
    view.m_buttonTextField[static_cast<size_t>(i)] = &text;
  }

  placement.m_FullScreenView = &view;
  carousel.SetActive(false);
  return placement;
}

// The builders return components while a template returns an object, so each lambda hands back the
// component's object, which is the holder added under `root`.
void RegisterGridPromoTemplates() {
  TemplateRegistry::Register("ZylPromoUI_LaunchButton", [](Object& root) -> Object& {
    return BuildZylPromoLaunchButton(root).object();
  });
  TemplateRegistry::Register("ZylPromoUI_FullScreenPlacement", [](Object& root) -> Object& {
    return BuildZylPromoFullScreenPlacement(root).object();
  });
}

}  // namespace tw
