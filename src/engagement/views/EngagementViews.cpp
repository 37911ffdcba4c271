/*
 * Builds the object trees of the house banner and the cross-promotion strip in code and gives each
 * controller pointers to the parts it drives. Each function creates the objects, styles them with
 * the PromoViewParts helpers and the current theme, binds the tap to a controller method and fills
 * the controller's fields near the end. The strip is built without items: its pane receives a
 * template function that calls BuildCrossPromoItem, so items can be made later, one per call.
 */
#include "engagement/views/EngagementViews.h"

#include "engagement/CrossPromoPane.h"
#include "engagement/HouseAdView.h"
#include "engagement/views/PromoViewParts.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LocalizedText.h"
#include "engine/ui/theme/Theme.h"

namespace tw {

using engine::Object;
using engine::Theme;
using engine::Vec2;

// The controller sits on the canvas and not on the banner, so the banner can be switched off while
// the controller's own object stays active.
Object& BuildHouseBanner(engine::Scene& persistent) {
  Object& canvas = persistent.CreateRoot("HouseAd");
  canvas.Add<engine::Canvas>().sortingOrder = 1000;
  canvas.Add<engine::CanvasScaler>().matchWidthOrHeight = 1;
  auto& view = canvas.Add<HouseAdView>();
  const auto& colors = Theme::Get().colors;

  Object& banner = canvas.AddChild("Banner");
  banner.rect().Anchor({0.5f, 0}, HouseAdView::kSize);
  PromoPanel(banner, colors.panelEdge, 10);
  auto& button = banner.Add<engine::Button>();
  button.onClick.Add(engine::Bind(&view, &HouseAdView::OnBannerTapped));

  // The edge colour belongs to the banner itself; the face is 6 smaller each way, which leaves a
  // rim of 3 on every side.
  Object& face = banner.AddChild("Face");
  face.rect().Fill();
  face.rect().sizeDelta = {-6, -6};
  PromoPanel(face, colors.panel, 8).raycastTarget = false;

  Object& emblem = banner.AddChild("Emblem");
  emblem.rect().Anchor({0, 0.5f}, {64, 64}, {12, 0});
  auto& picture = emblem.Add<engine::Image>();
  picture.SetSprite("Textures/Logo/emblem.svg");
  picture.preserveAspect = true;
  picture.raycastTarget = false;

  // The text runs from x 88 to 196 - 88 = 108 short of the right edge. The emblem ends at 12 + 64
  // = 76 and the tag begins 14 + 84 = 98 from the right, so the gaps are 12 and 10. The body uses
  // the same numbers; resize the emblem or the tag and both lines must follow.
  Object& title = banner.AddChild("Title");
  title.rect().anchorMin = {0, 0.5f};
  title.rect().anchorMax = {1, 1};
  title.rect().pivot = {0, 0.5f};
  title.rect().sizeDelta = {-196, -8};
  title.rect().anchoredPosition = {88, -2};
  PromoKeyLine(title, "_HOUSE_AD_TITLE", engine::TextRole::Label, engine::TextAnchor::MiddleLeft)
      .SetColor(colors.accent);

  Object& body = banner.AddChild("Body");
  body.rect().anchorMin = {0, 0};
  body.rect().anchorMax = {1, 0.5f};
  body.rect().pivot = {0, 0.5f};
  body.rect().sizeDelta = {-196, -8};
  body.rect().anchoredPosition = {88, 2};
  PromoKeyLine(body, "_HOUSE_AD_BODY", engine::TextRole::Caption, engine::TextAnchor::MiddleLeft);

  Object& tag = banner.AddChild("Tag");
  tag.rect().Anchor({1, 0.5f}, {84, 32}, {-14, 0});
  PromoPanel(tag, colors.accent, 8).raycastTarget = false;
  Object& tagLabel = tag.AddChild("Label");
  tagLabel.rect().Fill();
  PromoKeyLine(tagLabel, "_HOUSE_AD_TAG", engine::TextRole::Caption,
               engine::TextAnchor::MiddleCenter)
      .SetColor(colors.textOnAccent);

  banner.SetActive(false);
  view.banner = &banner;
  return canvas;
}

AnimatedImage& BuildCrossPromoItem(Object& parent) {
  const auto& colors = Theme::Get().colors;
  Object& item = parent.AddChild("Item");
  auto& animated = item.Add<AnimatedImage>();

  // Added before Gif so that it lies beneath it, shifted 4 right and 4 down. Neither Shadow nor
  // Gif is given a size here; both hang from the top centre, so they grow downwards.
  Object& shadow = item.AddChild("Shadow");
  shadow.rect().anchorMin = shadow.rect().anchorMax = shadow.rect().pivot = {0.5f, 1};
  shadow.rect().anchoredPosition = {4, -4};
  PromoPanel(shadow, {0, 0, 0, 110}, 10).raycastTarget = false;

  Object& gif = item.AddChild("Gif");
  gif.rect().anchorMin = gif.rect().anchorMax = gif.rect().pivot = {0.5f, 1};
  auto& frame = PromoPanel(gif, colors.panelEdge, 10);
  auto& button = gif.Add<engine::Button>();
  button.SetTargetGraphic(&frame);
  button.onClick.Add(engine::Bind(&animated, &AnimatedImage::BtnOpenStore));
  Object& picture = gif.AddChild("Picture");
  picture.rect().Fill();
  picture.rect().sizeDelta = {-8, -8};
  auto& image = picture.Add<engine::Image>();
  image.SetColor(colors.inset);
  image.raycastTarget = false;

  // Stretched along the bottom edge with a height of kLabelRoom, which the picture above has to
  // leave free.
  Object& name = item.AddChild("Name");
  name.rect().anchorMin = {0, 0};
  name.rect().anchorMax = {1, 0};
  name.rect().pivot = {0.5f, 0};
  name.rect().sizeDelta = {0, AnimatedImage::kLabelRoom};
  auto& label = PromoLine(name, engine::TextRole::Caption, engine::TextAnchor::MiddleCenter);

  // A child of Gif, so it follows the frame's size and is hidden along with it.
  Object& loading = gif.AddChild("Loading");
  loading.rect().Fill();
  engine::layout::Spinner("Spinner").Build(loading, {90, 30});

  animated._goShadow = &shadow;
  animated._goGif = &gif;
  animated._image = &image;
  animated._gifName = &label;
  animated._iconLoading = &loading;
  return animated;
}

CrossPromoPane& BuildCrossPromoStrip(Object& parent, Object* logoArea) {
  const auto& colors = Theme::Get().colors;
  Object& strip = parent.AddChild("CrossPromo");
  strip.rect().Fill();
  PromoPanel(strip, colors.panelEdge, 14).raycastTarget = false;
  Object& well = strip.AddChild("Well");
  well.rect().Fill();
  well.rect().sizeDelta = {-8, -8};
  PromoPanel(well, colors.background, 12).raycastTarget = false;

  Object& viewport = strip.AddChild("Viewport");
  viewport.rect().Fill();
  viewport.rect().sizeDelta = {-24, -16};
  viewport.Add<engine::RectMask>();
  // Fully transparent, yet still a target for touches, so a drag can start in the gaps between
  // items; the panels behind it take none.
  auto& hit = viewport.Add<engine::Image>();
  hit.SetColor({0, 0, 0, 0});
  // Pinned to the middle of the left edge with no size of its own; it has to be given a width once
  // items exist.
  Object& content = viewport.AddChild("Content");
  content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0, 0.5f};
  content.rect().sizeDelta = {0, 0};
  auto& scroll = viewport.Add<engine::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = true;
  scroll.vertical = false;

  auto& pane = strip.Add<CrossPromoPane>();
  pane.itemTemplate = [](Object& under) -> AnimatedImage& { return BuildCrossPromoItem(under); };
  pane._contents = &content;
  pane._scrollrect = &scroll;
  // Passed on unchecked, so a null `logoArea` reaches the pane as null.
  pane._mainMenuZarnRT = logoArea;
  return pane;
}

}  // namespace tw
