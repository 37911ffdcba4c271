/*
 * Builds the object trees of the stock popups, the waiting indicator and the toast in code. One
 * table pairs each template path with its builder; registration and the path list both walk it, so
 * a new row reaches both. The object and state names set here are a contract with the classes that
 * look them up at run time.
 */
#include "utility/ui/views/MyUIViews.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/theme/LayoutParts.h"
#include "utility/MyObjectTemplates.h"
#include "utility/demo/views/TestViews.h"

namespace Utility {

using namespace tw::engine::layout;
using tw::engine::Object;

namespace {

constexpr float kMessageWidth = 560;
constexpr float kMessageHeight = 120;

// Shared by the three dialogs, so their message boxes keep one size.
Node Message() { return Body("", "Content").Width(kMessageWidth).Height(kMessageHeight); }

void BuildWithoutButtons(Object& root) {
  Panel(root, Message(), Label("Hint", "_UIDEMO_TAP_OUTSIDE", tw::engine::TextRole::Caption));
  // The dim behind the message is the popup's one button.
  Object* dim = root.Find("Dim");
  // The lookup counts on "Dim" being there once Panel has run, so Panel must stay first.
  auto& button = dim->Add<tw::engine::Button>();
  // No transition and no navigation: the dim takes a tap without changing its look or becoming a
  // stop for directional focus.
  button.transition = tw::engine::Selectable::Transition::None;
  button.navigation.mode = tw::engine::Selectable::Navigation::Mode::None;
}

void BuildWith1Button(Object& root) {
  Panel(root, Message(), ScreenButton<tw::engine::Button>("Button", "_DIALOG_BUTTON_OK"));
}

void BuildWith2Buttons(Object& root) {
  Panel(root, Message(),
        Row("Buttons",
            ScreenButton<tw::engine::Button>("ButtonLeft", "_DIALOG_BUTTON_CANCEL",
                                             tw::engine::ButtonKind::Secondary),
            ScreenButton<tw::engine::Button>("ButtonRight", "_DIALOG_BUTTON_OK")));
}

void BuildWaitingPopup(Object& root) {
  using namespace tw::engine::layout::parts;
  Object& dim = root.AddChild("Dim");
  FillParent(dim);
  AddSprite(dim, tw::engine::Theme::Get().sprites.overlay);
  Object& types = root.AddChild("Types");
  FillParent(types);
  // These must equal the EnumName texts of EWaitingPopupID, or MyUIWaitingPopup::Show finds no
  // child to switch on.
  for (const char* kind : {"ThreeDots", "Circle", "Search"}) {
    Object& holder = types.AddChild(kind);
    FillParent(holder);
    // As a string_view, == compares the characters; on the raw pointers it would compare
    // addresses.
    const std::string_view k = kind;
    const Node look = k == "ThreeDots" ? Spinner("Dots")
                      : k == "Circle"
                          ? Image("Ring", tw::engine::Theme::Get().Icon("refresh"), {96, 96})
                          : Image("Lens", "Textures/UI/waiting_search.svg", {96, 96});
    Object& shown = look.Build(holder);
    PinAt(shown, {0.5f, 0.5f}, shown.rect().sizeDelta, {0, 24});
    Object& caption = holder.AddChild("Caption");
    // The picture is offset by 24 and the caption by -56, which sets them 80 apart around the
    // centre.
    PinAt(caption, {0.5f, 0.5f}, {520, 48}, {0, -56});
    AddText(caption, "_UIDEMO_WAITING", tw::engine::Theme::Get().Style(tw::engine::TextRole::Body),
            tw::engine::TextAnchor::MiddleCenter);
    holder.SetActive(false);
  }
  if (Object* ring = types.Find("Circle/Ring")) {
    auto& spin = ring->Add<tw::engine::Animator>();
    tw::engine::AnimationState turn;
    turn.loop = true;
    // The scale goes from 1 to 0.8 at 0.5 and back to 1; equal first and last keys let the loop
    // repeat without a jump.
    turn.scale = tw::engine::Curve{{{0, 1}, {0.5f, 0.8f}, {1, 1}}};
    spin.AddState("Turn", std::move(turn));
    // Unscaled time keeps the ring moving while game time is slowed or stopped.
    spin.unscaledTime = true;
    spin.Play("Turn");
  }
}

void BuildToastNotification(Object& root) {
  using namespace tw::engine::layout::parts;
  const tw::engine::Theme& t = tw::engine::Theme::Get();
  Object& bg = root.AddChild("BG");
  PinAt(bg, {0.5f, 0.12f}, {640, 72});
  AddSprite(bg, t.sprites.panelInset);
  // The toast's background must not catch pointer input meant for the screen under it.
  bg.Get<tw::engine::Image>()->raycastTarget = false;
  Object& text = bg.AddChild("Text");
  FillParent(text, 12);
  AddText(text, "", t.Style(tw::engine::TextRole::Body), tw::engine::TextAnchor::MiddleCenter);
  // The animator sits on the root because MyUIToastNotification::_Init looks for it there.
  auto& animator = root.Add<tw::engine::Animator>();
  animator.unscaledTime = true;
  tw::engine::AnimationState in;
  in.alpha = tw::engine::Curve{{{0, 0}, {0.25f, 1}}};
  tw::engine::AnimationState out;
  // The last key is 0, so the toast ends invisible even though its root stays active.
  out.alpha = tw::engine::Curve{{{0, 1}, {0.35f, 0}}};
  // MyUIToastNotification plays these two states by name; a renamed state makes it log that the
  // animation is missing.
  animator.AddState("FadeIn", std::move(in));
  animator.AddState("FadeOut", std::move(out));
}

struct Entry {
  const char* path;
  MyObjectTemplates::Builder build;
};

// The function-local static is built on the first call, so registration does not depend on the
// order in which source files initialise their globals.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"Templates/UI/Popups/DialogWithoutButtonsPopup", BuildWithoutButtons},
      {"Templates/UI/Popups/DialogWith1ButtonPopup", BuildWith1Button},
      {"Templates/UI/Popups/DialogWith2ButtonsPopup", BuildWith2Buttons},
      {"Templates/UI/Specials/WaitingPopup", BuildWaitingPopup},
      {"Templates/UI/Specials/ToastNotification", BuildToastNotification},
  };
  return entries;
}

}  // namespace

void RegisterMyUITemplates() {
  for (const Entry& e : Entries()) MyObjectTemplates::Register(e.path, e.build);
  RegisterTestTemplates();
}

std::vector<std::string> MyUITemplatePaths() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.emplace_back(e.path);
  // The demonstration templates keep their own list, which is appended here just as
  // RegisterMyUITemplates registers them after the table.
  for (const std::string& p : TestTemplatePaths()) out.push_back(p);
  return out;
}

}  // namespace Utility
