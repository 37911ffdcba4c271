// The newsletter dialog's template: the offer, the address with its error line, the two
// agreements, the privacy link with the do-not-show-again tick, and the two answers.
#include "engagement/DialogSubscribeNews.h"
#include "engagement/views/EngagementViews.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "frame/DialogAnimation.h"
#include "frame/TemplateRegistry.h"

namespace tw {

using namespace engine::layout;
using engine::Object;
using engine::TextAnchor;
using engine::TextRole;
using engine::Theme;
using engine::Vec2;

namespace {

constexpr float kWidth = 780;
// 780 - 64 = 716, the width shared by the address and the agreement lines.
constexpr float kContent = kWidth - 64;
constexpr float kAnswerWidth = 300;

// A tick box with its text beside it; the whole line takes the press, so a finger or the pad
// can tick it. The tick mark is "<name>/Box/Tick".
Node CheckLine(const std::string& name, const std::string& key, Vec2 size, TextRole role,
               const std::function<void()>& onClick) {
  // The node is built later than it is described, so name, key, role and handler are captured by
  // value; captured references to temporary strings could dangle by then.
  return Node(
      [=](Object& parent, Vec2 given) -> Object& {
        const Theme& t = Theme::Get();
        Object& line = parts::AddChild(parent, name, given);
        auto& button = line.Add<engine::Button>();
        button.transition = engine::Selectable::Transition::None;
        // Runs before the caller's handler. Neither handler here toggles the tick: `onClick` has
        // to do that through the Tick object.
        button.onClick.Add([] { Theme::PlaySound(Theme::Get().sounds.pop); });
        button.onClick.Add(onClick);
        const float box = t.space.checkboxSize;
        parts::AddSprite(line, t.sprites.row);  // the face that takes the press
        Object& square = line.AddChild("Box");
        parts::PinAt(square, {0, 0.5f}, {box, box}, {12, 0});
        parts::AddSprite(square, t.sprites.checkboxOff).raycastTarget = false;
        Object& tick = square.AddChild("Tick");
        parts::FillParent(tick);
        parts::AddSprite(tick, t.sprites.checkboxOn).raycastTarget = false;
        tick.SetActive(false);
        Object& label = line.AddChild("Label");
        // The box takes 12 to 12 + box, the label starts 16 after it, and 16 stay free on the
        // right. If the box were 40 in a line of 716, the label would be 632 wide and run from 68
        // to 700.
        const float textW = given.x - box - 44;
        parts::PinAt(label, {0, 0.5f}, {textW, given.y - 10}, {box + 28, 0});
        // A copy, so that turning on wrapping for these long texts leaves the theme's shared style
        // alone.
        engine::TextStyle style = t.Style(role);
        style.wrap = true;
        parts::AddText(label, key, style, TextAnchor::MiddleLeft);
        return line;
      },
      size);
}

// The address field with the error line under it.
Node Address(DialogSubscribeNews& d) {
  // Read once and captured, so that the input's height and the node's total height below cannot
  // disagree.
  const float field = Theme::Get().space.inputHeight;
  return Node(
      [&d, field](Object& parent, Vec2 size) -> Object& {
        Object& box = parts::AddChild(parent, "Address", size);
        Object& input =
            InputBox("Email", "_SUBSCRIBE_NEWS_EMAIL_PLACEHOLDER").Build(box, {size.x, field});
        parts::PinAt(input, {0.5f, 1}, {size.x, field});
        engine::TextStyle error = Theme::Get().Style(TextRole::Caption);
        error.color = Theme::Get().colors.danger;
        error.wrap = false;
        engine::Text& line = parts::AddTextChild(box, "Error", "_SUBSCRIBE_NEWS_EMAIL_INVALID",
                                                 error, TextAnchor::MiddleLeft, {size.x - 24, 26});
        parts::PinAt(line.object(), {0.5f, 0}, {size.x - 24, 26});
        // Building the node also fills these fields of the dialog, which is why `d` is captured by
        // reference and must outlive the build.
        d.emailInputField = input.Get<engine::InputField>();
        if (Object* placeholder = input.Find("Placeholder"))
          d.txtEmailPlaceholder = placeholder->Get<engine::Text>();
        d.txtError = &line;
        return box;
      },
      {kContent, field + 30});
}

}  // namespace

Object& BuildDialogSubscribeNews(Object& root) {
  // Comes first because the address node and the button handlers below all refer to this
  // component.
  auto& d = root.Add<DialogSubscribeNews>();
  AddDialogAnimator(root);
  // Both parts of the Links row are 716 / 2 - 10 = 348 wide, leaving 20 between them. The two
  // answers take 600 of the 716.
  Object& panel = Panel(
      root, PanelOptions{.width = kWidth}, Title("_SUBSCRIBE_NEWS_TITLE"),
      Body("_SUBSCRIBE_NEWS_CONTENT", "Content").Height(64), Address(d),
      CheckLine("Agreement1", "_SUBSCRIBE_NEWS_PRIVACY_POLICY_1", {kContent, 62}, TextRole::Caption,
                engine::Bind(&d, &DialogSubscribeNews::OnPrivacyPolicy1AgreementCheckBoxClicked)),
      CheckLine("Agreement2", "_SUBSCRIBE_NEWS_PRIVACY_POLICY_2", {kContent, 62}, TextRole::Caption,
                engine::Bind(&d, &DialogSubscribeNews::OnPrivacyPolicy2AgreementCheckBoxClicked)),
      Row("Links",
          Button("Privacy", "_LEGAL_PRIVACY_POLICY", "link", d,
                 &DialogSubscribeNews::OnPrivacyPolicyClicked, {engine::ButtonKind::Secondary})
              .Size({kContent / 2 - 10, 60}),
          CheckLine("DoNotShow", "_SUBSCRIBE_NEWS_DO_NOT_SHOW", {kContent / 2 - 10, 60},
                    TextRole::Caption,
                    engine::Bind(&d, &DialogSubscribeNews::OnDoNotShowThisAgainCheckBoxClicked))),
      Row("Answers",
          Button("Disagree", "_SUBSCRIBE_NEWS_DISAGREE", d, &DialogSubscribeNews::OnCloseAllDialog,
                 {engine::ButtonKind::Secondary})
              .Width(kAnswerWidth),
          Button("OK", "_SUBSCRIBE_NEWS_SEND", d, &DialogSubscribeNews::OnButtonOkClicked,
                 {engine::ButtonKind::Primary, std::nullopt, false})
              .Width(kAnswerWidth)),
      CloseButton(d, &DialogSubscribeNews::OnCloseAllDialog));
  // Looks up a text by its path under the panel. A path that is not found gives an empty reference
  // instead of a failure here, so after renaming a node above, check the strings below: a mismatch
  // would go unnoticed.
  auto text = [&panel](std::string_view path) {
    Object* o = panel.Find(path);
    return engine::Ref<engine::Text>(o ? o->Get<engine::Text>() : nullptr);
  };
  d.txtTitle = text("Title/Label");
  d.txtContent = text("Content");
  d.txtPrivacyPolicy_1 = text("Agreement1/Label");
  d.txtPrivacyPolicy_2 = text("Agreement2/Label");
  d.txtDisagree = text("Answers/Disagree/Label");
  d.privacyPolicy1AgreementCheck = panel.Find("Agreement1/Box/Tick");
  d.privacyPolicy2AgreementCheck = panel.Find("Agreement2/Box/Tick");
  // This line sits inside the Links row, so its path has one level more than those of the two
  // agreements.
  d.doNotShowThisAgainCheck = panel.Find("Links/DoNotShow/Box/Tick");
  if (Object* ok = panel.Find("Answers/OK")) d.okButton = ok->Get<engine::Button>();
  // Hidden at the start, so the dialog does not open with a complaint about an address nobody has
  // typed. It works only after Panel has run, since the address node sets `txtError`.
  if (d.txtError) d.txtError->object().SetActive(false);
  return panel;
}

void RegisterEngagementTemplates() {
  TemplateRegistry::Register("DialogSubscribeNews", BuildDialogSubscribeNews);
}

}  // namespace tw
