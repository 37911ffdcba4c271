// The scene "ChooseGame": the menu's backdrop, a title over a row of game covers that scrolls
// sideways when it holds more than three, and a loading icon under the row.
#include "menu/views/ChooseGameView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/Theme.h"
#include "frame/DialogOpener.h"
#include "frame/MyImageLoader.h"
#include "frame/SceneOpener.h"
#include "menu/ChooseGameScene.h"

namespace tw {

using namespace engine::layout;
using engine::Object;
using engine::Vec2;

namespace {

// Three covers take 3 * 248 = 744, their two gaps 72 and the side padding 48, so the row width
// below comes to 864.
constexpr Vec2 kCoverSize{248, 330};
constexpr float kCoverGap = 36;
// Three covers and their gaps, with room for the selection frame.
constexpr float kRowWidth = 3 * kCoverSize.x + 2 * kCoverGap + 48;

// Keeps the row at least as wide as its viewport, so that a few covers sit in the middle and
// more than fit start at the left edge and scroll; the arrows beside the row show which way
// more covers lie.
class CoverRow : public engine::Component {
 public:
  engine::Ref<Object> viewport;
  engine::Ref<engine::HorizontalLayout> row;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<Object> moreLeft, moreRight;

 protected:
  // Runs each frame, so the row follows covers being added and the window being resized without
  // anyone calling it.
  void LateUpdate() override {
    if (!viewport || !row) return;
    const auto& view = viewport->rect();
    // The viewport's world width is divided by this to compare it with layout sizes: 1728 at a
    // scale of 2 gives 864. A scale of zero or less counts as 1, which avoids dividing by zero.
    const float unit = view.unitScale > 0 ? view.unitScale : 1;
    auto& size = object().rect().sizeDelta;
    // One cover prefers 248 + 48 = 296, so the row stays at the viewport's 864. Four prefer 992 +
    // 108 + 48 = 1148, so the row grows to that and has 284 to scroll.
    const float width = std::max(view.world.w / unit, row->PreferredSize().x);
    if (size.x != width) size.x = width;
    // The extra unit keeps rounding from showing arrows on a row that just fits. With horizontal
    // scrolling switched off both arrows stay hidden, however wide the row is.
    const bool scrolls = scroll && scroll->horizontal && width > view.world.w / unit + 1;
    const float at = scroll ? scroll->horizontalNormalizedPosition() : 0;
    // Position 0 is the left end and 1 the right; the hundredth at each end hides an arrow once
    // the row has practically arrived there.
    Show(moreLeft.get(), scrolls && at > 0.01f);
    Show(moreRight.get(), scrolls && at < 0.99f);
  }

 private:
  // Compares first, because this is called every frame and the state should be set just when it
  // changes.
  static void Show(Object* arrow, bool shown) {
    if (arrow && arrow->activeSelf() != shown) arrow->SetActive(shown);
  }
};

Object& Arrow(Object& parent, const char* name, const char* icon) {
  Object& arrow = parent.AddChild(name);
  auto& image = parts::AddSprite(arrow, engine::Theme::Get().Icon(icon));
  image.preserveAspect = true;
  image.raycastTarget = false;
  arrow.SetActive(false);
  return arrow;
}

engine::Image& Rounded(Object& object, engine::Color color, int radius) {
  auto& image = object.Add<engine::Image>();
  image.SetSprite(engine::Texture::RoundedRect(radius));
  image.SetType(engine::Image::Type::Sliced);
  const float r = static_cast<float>(radius);
  // The border equals the corner radius, so slicing stretches the straight middle parts and leaves
  // the corners round at any size.
  image.border = {r, r, r, r};
  image.SetColor(color);
  return image;
}

}  // namespace

// Three layers make the frame: the edge colour shows for 5 units, the accent rim for the next 6,
// and the picture starts 11 units in. The rim and the picture ignore the pointer, so a press lands
// on the frame that the button uses.
Object& BuildGameCover(Object& parent) {
  const auto& colors = engine::Theme::Get().colors;
  Object& cover = parent.AddChild("Cover");
  cover.rect().sizeDelta = kCoverSize;
  auto& frame = Rounded(cover, colors.panelEdge, 14);
  auto& button = cover.Add<engine::Button>();
  button.SetTargetGraphic(&frame);

  Object& rim = cover.AddChild("Rim");
  parts::FillParent(rim, 5);
  Rounded(rim, colors.accent, 10).raycastTarget = false;
  Object& picture = cover.AddChild("Picture");
  parts::FillParent(picture, 11);
  auto& image = picture.Add<engine::Image>();
  image.SetColor({255, 255, 255, 255});
  image.preserveAspect = true;
  image.raycastTarget = false;
  auto& loader = picture.Add<MyImageLoader>();
  loader.m_NeedCall = true;
  return cover;
}

void BuildChooseGameScene(engine::Scene& scene) {
  const auto& theme = engine::Theme::Get();
  Object& back = scene.CreateRoot("Background");
  back.Add<engine::Canvas>().sortingOrder = -10;
  back.Add<engine::CanvasScaler>();
  Object& fill = back.AddChild("Backdrop");
  parts::FillParent(fill);
  auto& backdrop = fill.Add<engine::Image>();
  backdrop.SetSprite(theme.sprites.backdrop.path);
  backdrop.raycastTarget = false;

  Object& canvas = scene.CreateRoot(BaseGameScene::kCanvasName);
  canvas.tag = "Canvas";
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  auto& chooser = canvas.Add<ChooseGameScene>();
  canvas.Add<DialogOpener>();
  canvas.Add<SceneOpener>();

  Object& title = Label("Title", "_CHOOSE_GAME_TITLE", engine::TextRole::Title).Build(canvas);
  parts::PinAt(title, {0.5f, 1}, {kRowWidth, 64}, {0, -78});

  Object& viewport = canvas.AddChild("Covers");
  parts::PinAt(viewport, {0.5f, 0.5f}, {kRowWidth, kCoverSize.y + 40}, {0, -10});
  viewport.Add<engine::RectMask>();
  // Fully transparent, but it gives a drag something to hit in the gaps between covers.
  viewport.Add<engine::Image>().SetColor({0, 0, 0, 0});
  Object& content = viewport.AddChild("Content");
  // With the pivot on the left edge, a wider row grows to the right and its first cover keeps its
  // place.
  content.rect().anchorMin = content.rect().anchorMax = content.rect().pivot = {0, 0.5f};
  content.rect().sizeDelta = {kRowWidth, kCoverSize.y + 40};
  auto& row = content.Add<engine::HorizontalLayout>();
  row.spacing = kCoverGap;
  row.padding = {24, 24, 20, 20};
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  auto& scroll = viewport.Add<engine::ScrollRect>();
  scroll.content = &content;
  // Scrolling starts switched off; CoverRow reads this flag when it decides about the arrows.
  scroll.horizontal = false;
  scroll.vertical = false;
  auto& fit = content.Add<CoverRow>();
  fit.viewport = &viewport;
  fit.row = &row;
  fit.scroll = &scroll;
  // The arrows hang on the canvas, not in the viewport, whose mask would cut them off: they sit
  // 432 + 30 = 462 units from the middle.
  fit.moreLeft = &Arrow(canvas, "MoreLeft", "arrow_left");
  fit.moreRight = &Arrow(canvas, "MoreRight", "arrow_right");
  parts::PinAt(*fit.moreLeft, {0.5f, 0.5f}, {44, 44}, {-kRowWidth / 2 - 30, -10});
  parts::PinAt(*fit.moreRight, {0.5f, 0.5f}, {44, 44}, {kRowWidth / 2 + 30, -10});

  Object& loading = Spinner("Loading").Build(canvas);
  parts::PinAt(loading, {0.5f, 0}, loading.rect().sizeDelta, {0, 60});
  loading.SetActive(false);

  chooser.content = &content;
  chooser.scrollRect = &scroll;
  chooser.webViewIconLoading = &loading;
  chooser.coverGameTemplate = [](Object& under) -> Object& { return BuildGameCover(under); };
}

}  // namespace tw
