/*
 * Describes the demonstration's screens as trees of layout nodes and registers one builder
 * function per template path. A screen that is placed looks its path up in the registry, and the
 * builder fills the root object it is given. The object names written here, such as "Text" or
 * "MainMenuScene", are the ones the screens search for at init, so a rename must be made on both
 * sides. Most labels are localization keys, while parts built with an empty string get their text
 * at run time.
 */
#include "utility/demo/views/TestViews.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LayoutParts.h"
#include "utility/MyLocalization.h"
#include "utility/MyObjectTemplates.h"
#include "utility/ui/MyUIButton.h"
#include "utility/ui/views/MyUIViews.h"

namespace Utility {

using namespace tw::engine::layout;
using tw::engine::Button;
using tw::engine::ButtonKind;
using tw::engine::Object;
using tw::engine::TextRole;

namespace {

constexpr float kTextWidth = 600;
// Full-screen panels sit below the HUD's bar.
constexpr float kBelowHud = -44;

// The shift comes after BuildPanel has returned, so it replaces whatever vertical position the
// build left; the horizontal one stays as built.
Object& ScreenPanel(Object& root, std::vector<Node> children) {
  Object& panel = detail::BuildPanel(root, PanelOptions{.dimBehind = false}, std::move(children));
  panel.rect().anchoredPosition.y = kBelowHud;
  return panel;
}

void BuildHUD(Object& root) {
  using namespace tw::engine::layout::parts;
  constexpr float kWidth = 176;
  Object& bar =
      Row("Bar", ScreenButton<Button>("Back", "_UIDEMO_BACK", ButtonKind::Secondary).Width(kWidth),
          ScreenButton<Button>("Menu", "_UIDEMO_MENU", ButtonKind::Secondary).Width(kWidth),
          ScreenButton<Button>("Popup", "_UIDEMO_POPUP").Width(kWidth),
          ScreenButton<Button>("WaitingPopup", "_UIDEMO_WAITING_BUTTON").Width(kWidth),
          ScreenButton<Button>("ToastNotification", "_UIDEMO_TOAST").Width(kWidth))
          .Build(root);
  // The size is read once the row is built, because the offset depends on its height: a bar 60
  // high gets -60 / 2 - 12 = -42.
  const tw::engine::Vec2 size = bar.rect().sizeDelta;
  PinAt(bar, {0.5f, 1}, size, {0, -size.y / 2 - 12});
}

void BuildMainMenu(Object& root) {
  // Five buttons in three columns fill one row of three and one of two. They start without a
  // label, and they are MyUIButton, so code can set text, picture and gray look on them later.
  ScreenPanel(root, detail::List(Title("_UIDEMO_MENU_TITLE"),
                                 GridColumns("Buttons", 3, ScreenButton<MyUIButton>("Timer", ""),
                                             ScreenButton<MyUIButton>("Macro", ""),
                                             ScreenButton<MyUIButton>("Localization", ""),
                                             ScreenButton<MyUIButton>("Pool", ""),
                                             ScreenButton<MyUIButton>("Draw", ""))));
}

// The height leaves one and a half font sizes per line plus 16 of margin: two lines at size 20
// need 20 * 1.5 * 2 + 16 = 76. The node is empty and named "Text", the name TestTimerPanel looks
// up.
Node ShownText(float lines) {
  const auto style = tw::engine::Theme::Get().Style(TextRole::Body);
  return Body("", "Text").Width(kTextWidth).Height(style.size * 1.5f * lines + 16);
}

void BuildTimer(Object& root) {
  ScreenPanel(root, detail::List(Title("_UIDEMO_TIMER_TITLE"), ShownText(2)));
}

void BuildMacro(Object& root) {
  ScreenPanel(root, detail::List(Title("_UIDEMO_MACRO_TITLE"), ShownText(2)));
}

// A label of the library's own kind, which a language refresh fills again.
Node LanguageSample() {
  // The style is captured by value because the node's function outlives this call. The height of
  // three font sizes plus 16 equals that of ShownText(2), so both kinds of label take the same
  // room.
  const auto style = tw::engine::Theme::Get().Style(TextRole::Body);
  return Node(
      [style](Object& parent, tw::engine::Vec2 size) -> Object& {
        Object& o = tw::engine::layout::parts::AddChild(parent, "Sample", size);
        auto& text = o.Add<tw::engine::Text>();
        text.SetFontSize(style.size);
        text.SetColor(style.color);
        text.SetWrap(true);
        text.SetAlignment(tw::engine::TextAnchor::MiddleCenter);
        text.SetText("_UIDEMO_LANGUAGE_SAMPLE");
        o.Add<MyLocalization>();
        return o;
      },
      {kTextWidth, style.size * 3 + 16});
}

void BuildLocalization(Object& root) {
  ScreenPanel(root, detail::List(Title("_UIDEMO_LOCALIZATION_TITLE"), LanguageSample(),
                                 Row("Languages", ScreenButton<Button>("VI", "_UIDEMO_VI"),
                                     ScreenButton<Button>("EN", "_UIDEMO_EN"))));
}

void BuildPool(Object& root) {
  // The "Pools" node is a bare inset area of fixed size, 460 by 130, with no children of its own;
  // the use and return buttons sit below it in two columns, one row per pool.
  ScreenPanel(
      root,
      detail::List(
          Title("_UIDEMO_POOL_TITLE"),
          Node(
              [](Object& parent, tw::engine::Vec2 size) -> Object& {
                Object& o = tw::engine::layout::parts::AddChild(parent, "Pools", size);
                tw::engine::layout::parts::AddSprite(o,
                                                     tw::engine::Theme::Get().sprites.panelInset);
                return o;
              },
              {460, 130}),
          GridColumns(
              "Buttons", 2, ScreenButton<Button>("UseUI", "_UIDEMO_USE_UI"),
              ScreenButton<Button>("ReturnUI", "_UIDEMO_RETURN_UI", ButtonKind::Secondary),
              ScreenButton<Button>("UseParticle", "_UIDEMO_USE_FX"),
              ScreenButton<Button>("ReturnParticle", "_UIDEMO_RETURN_FX", ButtonKind::Secondary))));
}

void BuildDraw(Object& root) {
  ScreenPanel(root, detail::List(Title("_UIDEMO_DRAW_TITLE"),
                                 Body("_UIDEMO_DRAW_CONTENT").Width(kTextWidth)));
}

void BuildSplash(Object& root) {
  ScreenPanel(root, detail::List(Title("_UIDEMO_SPLASH_TITLE"),
                                 Body("_UIDEMO_SPLASH_CONTENT").Width(kTextWidth),
                                 ScreenButton<Button>("MainMenuScene", "_UIDEMO_TO_MENU_SCENE")));
}

void BuildCustomPopup(Object& root) {
  // "Content" starts empty at a fixed 200 by 56, so the popup's layout does not depend on the text
  // set later.
  Panel(root, Title("_UIDEMO_POPUP_TITLE"), Body("", "Content").Width(200).Height(56),
        GridColumns(
            "Buttons", 3, ScreenButton<Button>("Dialog0", "_UIDEMO_DIALOG0"),
            ScreenButton<Button>("Dialog1", "_UIDEMO_DIALOG1"),
            ScreenButton<Button>("Dialog2", "_UIDEMO_DIALOG2"),
            ScreenButton<Button>("SceneWith", "_UIDEMO_SCENE_WITH", ButtonKind::Secondary),
            ScreenButton<Button>("SceneWithout", "_UIDEMO_SCENE_WITHOUT", ButtonKind::Secondary),
            ScreenButton<Button>("Menu", "_UIDEMO_MENU", ButtonKind::Secondary)));
}

// Pool copies: a gold tile for the UI pool, a cyan spark for the particle pool.
void BuildPoolCopy(Object& root, tw::engine::Color color, float size) {
  root.rect().Anchor({0.5f, 0.5f}, {size, size});
  auto& image = root.Add<tw::engine::Image>();
  // The corner radius follows the size in whole units: 28 gives 7 and 16 gives 4.
  image.SetSprite(tw::engine::Texture::RoundedRect(static_cast<int>(size / 4)));
  image.SetColor(color);
  // Copies take no pointer hits, so a tile lying over a button does not swallow its click.
  image.raycastTarget = false;
}

// One row of the template table. The path must be the folder prefix that PlaceInstance adds plus
// the screen's template name, or the lookup finds no builder.
struct Entry {
  const char* path;
  MyObjectTemplates::Builder build;
};

// Built on the first call and shared by the registration and the path list below, so a template
// added here appears in both.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"Templates/UI/Panels/MainHUDPanel", BuildHUD},
      {"Templates/UI/Panels/MainMenuPanel", BuildMainMenu},
      {"Templates/UI/Panels/TimerPanel", BuildTimer},
      {"Templates/UI/Panels/MacroPanel", BuildMacro},
      {"Templates/UI/Panels/LocalizationPanel", BuildLocalization},
      {"Templates/UI/Panels/PoolPanel", BuildPool},
      {"Templates/UI/Panels/DrawPanel", BuildDraw},
      {"Templates/UI/Panels/SplashScreenPanel", BuildSplash},
      {"Templates/UI/Popups/CustomPopup", BuildCustomPopup},
  };
  return entries;
}

}  // namespace

void RegisterTestTemplates() {
  for (const Entry& e : Entries()) MyObjectTemplates::Register(e.path, e.build);
  // The two pool templates are registered outside the table, so TestTemplatePaths does not list
  // them. Both use one builder and differ in color and size.
  MyObjectTemplates::Register("UI/ui_1", [](Object& root) {
    BuildPoolCopy(root, tw::engine::Theme::Get().colors.accent, 28);
  });
  MyObjectTemplates::Register("Particle/fx_1", [](Object& root) {
    BuildPoolCopy(root, tw::engine::Theme::Get().colors.highlight, 16);
  });
}

std::vector<std::string> TestTemplatePaths() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.emplace_back(e.path);
  return out;
}

}  // namespace Utility
