// The consent dialogs' templates and the scene "AgeGate".
#include "engagement/views/ConsentViews.h"
#include "engagement/AgeGateScene.h"
#include "engagement/ConsentDialogs.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/video/VideoPlayer.h"
#include "frame/DialogAnimation.h"
#include "frame/DialogOpener.h"
#include "frame/SceneOpener.h"
#include "frame/TemplateRegistry.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {

constexpr float kWidth = 780;       // the panels of the legal texts
constexpr float kBodyHeight = 230;  // their body: a longer text shrinks to fit
// Two answers side by side take 600 of the panel's 780, and two links 680, which leaves 100 for
// the gap and the margins. Widening either needs a check against kWidth.
constexpr float kAnswerWidth = 300;
constexpr float kLinkWidth = 340;  // the legal links' labels are long in some languages

// Gives an empty reference both when the path leads nowhere and when the object there lacks the
// component, so a renamed node shows up only as a null in the dialog. Paths are the names given to
// the nodes, joined by slashes, and must be changed together with them.
template <class T>
engine::Ref<T> Found(Object& panel, std::string_view path) {
  Object* o = panel.Find(path);
  return engine::Ref<T>(o ? o->Get<T>() : nullptr);
}

// The same lookup for the object itself; a path that is not found gives an empty reference here
// too.
engine::Ref<Object> At(Object& panel, std::string_view path) {
  return engine::Ref<Object>(panel.Find(path));
}

// The terms-of-use and privacy-policy links under a legal text.
template <class D>
Node LegalLinks(D& d, void (D::*terms)(), void (D::*privacy)()) {
  // The node names Terms and Privacy are part of the contract: BuildDialogGDPRLegalPrompt looks
  // them up as Links/Terms and Links/Privacy.
  return Row("Links",
             Button("Terms", "_LEGAL_TERMS_OF_SERVICE", d, terms, {engine::ButtonKind::Secondary})
                 .Width(kLinkWidth),
             Button("Privacy", "_LEGAL_PRIVACY_POLICY", d, privacy, {engine::ButtonKind::Secondary})
                 .Width(kLinkWidth));
}

// The "no" and "yes" answers under a question, and the dialog's references to them.
template <class D>
Node NoYesAnswers(D& d, void (D::*no)(), void (D::*yes)()) {
  // Both buttons get the same width, so neither answer is larger; only the "no" carries the
  // secondary style. FindNoYesAnswers relies on the names used here.
  return Row(
      "Answers",
      Button("No", "_DIALOG_BUTTON_NO", d, no, {engine::ButtonKind::Secondary}).Width(kAnswerWidth),
      Button("Yes", "_DIALOG_BUTTON_YES", d, yes).Width(kAnswerWidth));
}

// Call this only once the panel is built with NoYesAnswers, since it looks for that row. The two
// text references are given the button objects, not the labels inside them.
template <class D>
void FindNoYesAnswers(Object& panel, D& d) {
  d.btnNoText = At(panel, "Answers/No");
  d.BtnYesText = At(panel, "Answers/Yes");
  d.noButton = Found<engine::Button>(panel, "Answers/No");
  d.yesButton = Found<engine::Button>(panel, "Answers/Yes");
}

// The titles follow the country's rules; the ribbon is sized for the one that will show.
std::string CountryTitleSuffix() { return AdvertisingCountrySuffix(GameConfigs::eCountryType); }

}  // namespace

// Builds the age question with its own keypad. Digit keys pass their number to
// AddValueToInputField, Delete and OK call their own handlers, and the references are filled from
// the finished panel at the end.
Object& BuildDialogAgeGate(Object& root) {
  auto& d = root.Add<DialogAgeGate>();
  AddDialogAnimator(root);
  // One recipe for all ten digits: the number goes into the node name, the text key and the
  // handler's argument, so digit(7) makes Key7 with _AGE_GATE_KEY_7 and passes 7.
  auto digit = [&d](int n) {
    return Button("Key" + std::to_string(n), "_AGE_GATE_KEY_" + std::to_string(n), d,
                  &DialogAgeGate::AddValueToInputField, n, {engine::ButtonKind::Secondary})
        .Size({72, 72})
        // A key's digit takes the whole face, so that every digit shows at one size.
        .Then([](Object& key) {
          if (Object* label = key.Find("Label")) label->rect().sizeDelta = {56, 44};
        });
  };
  // Twelve cells in three columns make four rows, and the order of the arguments is the order on
  // screen: 1 to 9 fill three rows, and Delete, 0 and OK the last, with 0 under the 8.
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = false}, Title("_AGE_GATE_TITLE"),
      Body("_AGE_GATE_BODY").Height(40),
      Label("AgeInput", "", engine::TextRole::Title).Size({220, 56}),
      GridColumns(
          "Keypad", 3, digit(1), digit(2), digit(3), digit(4), digit(5), digit(6), digit(7),
          digit(8), digit(9),
          RoundButton("Delete", "arrow_left", d, &DialogAgeGate::ClearValueFromInputField)
              .Size({72, 72}),
          digit(0),
          RoundButton("OK", "check", d, &DialogAgeGate::SubmitAge, {engine::ButtonKind::Primary})
              .Size({72, 72})));
  d.ageInput = At(panel, "AgeInput");
  d.okButton = Found<engine::Button>(panel, "Keypad/OK");
  // The button and its image are found on the same object, so this is the key's face and not the
  // icon on it.
  d.okButtonImage = Found<engine::Image>(panel, "Keypad/OK");
  d.deleteButton = Found<engine::Button>(panel, "Keypad/Delete");
  d.deleteButtonImage = Found<engine::Image>(panel, "Keypad/Delete");
  return panel;
}

// The body is created without text and handed to the dialog as content. The OK button needs no
// reference, because its handler is bound when it is made.
Object& BuildDialogInitialDisclosure(Object& root) {
  auto& d = root.Add<DialogInitialDisclosure>();
  AddDialogAnimator(root);
  Object& panel = Panel(root, PanelOptions{.width = kWidth, .dimBehind = false},
                        Title("_LEGAL_DISCLOSURE_TITLE"), Body("", "Content").Height(kBodyHeight),
                        LegalLinks(d, &DialogInitialDisclosure::OnTermsClicked,
                                   &DialogInitialDisclosure::OnPrivacyClicked),
                        Button("OK", "_DIALOG_BUTTON_OK", d, &DialogInitialDisclosure::OnOkClicked)
                            .Width(kAnswerWidth));
  d.content = At(panel, "Content");
  return panel;
}

// Here the title key comes from the dialog class itself, and the title object is also handed over,
// so that the dialog can reach it later.
Object& BuildDialogAdvertisingConsent(Object& root) {
  auto& d = root.Add<DialogAdvertisingConsent>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kWidth, .dimBehind = false},
            Title(DialogAdvertisingConsent::TitleKey()), Body("", "Content").Height(kBodyHeight),
            NoYesAnswers(d, &DialogAdvertisingConsent::OnNoClicked,
                         &DialogAdvertisingConsent::OnYesClicked));
  d.titleText = At(panel, "Title");
  d.content = At(panel, "Content");
  FindNoYesAnswers(panel, d);
  return panel;
}

Object& BuildDialogAreYouSure(Object& root) {
  auto& d = root.Add<DialogAreYouSure>();
  AddDialogAnimator(root);
  // The title's suffix is worked out once, while the panel is built: the country type in
  // GameConfigs has to be set before this template is used. The body gives up 60 of its 230 units
  // to make room for the two check rows.
  Object& panel =
      Panel(root, PanelOptions{.width = kWidth, .dimBehind = false},
            Title("LEGAL_AD_TYPE_SELECTION_TITLE" + CountryTitleSuffix()),
            Body("", "Content").Height(kBodyHeight - 60),
            CheckRow("Generic", "_LEGAL_AD_TYPE_GENERIC", d, &DialogAreYouSure::OnGenericChanged)
                .Stretch(),
            CheckRow("InterestBased", "_LEGAL_AD_TYPE_INTEREST_BASED", d,
                     &DialogAreYouSure::OnInterestBasedChanged, true)
                .Stretch(),
            Row("Answers",
                Button("Back", "_LEGAL_BUTTON_BACK", d, &DialogAreYouSure::OnBackClicked,
                       {engine::ButtonKind::Secondary})
                    .Width(kAnswerWidth),
                Button("Submit", "_LEGAL_BUTTON_SUBMIT", d, &DialogAreYouSure::OnSubmitClicked)
                    .Width(kAnswerWidth)));
  d.titleText = At(panel, "Title");
  d.content = At(panel, "Content");
  // Each check row is named after its choice, and the toggle is looked up on the row's own object.
  d.toggleGeneric = Found<engine::Toggle>(panel, "Generic");
  d.toggleInterestBased = Found<engine::Toggle>(panel, "InterestBased");
  d.cancelButton = Found<engine::Button>(panel, "Answers/Back");
  d.submitButton = Found<engine::Button>(panel, "Answers/Submit");
  return panel;
}

Object& BuildDialogCCPAConfirmation(Object& root) {
  auto& d = root.Add<DialogCCPAConfirmation>();
  AddDialogAnimator(root);
  // A subtitle of height 44 stands between title and body, so the body is 40 lower than usual, at
  // 190. The subtitle is 780 - 80 = 700 wide, and starts empty like the body.
  Object& panel = Panel(
      root, PanelOptions{.width = kWidth, .dimBehind = false},
      Title("LEGAL_AD_IMPROVEMENT_TITLE" + CountryTitleSuffix()),
      Label("SubTitle", "", engine::TextRole::Heading).Size({kWidth - 80, 44}),
      Body("", "Content").Height(kBodyHeight - 40),
      NoYesAnswers(d, &DialogCCPAConfirmation::OnNoClicked, &DialogCCPAConfirmation::OnYesClicked));
  d.titleText = At(panel, "Title");
  d.subTitleText = At(panel, "SubTitle");
  d.content = At(panel, "Content");
  FindNoYesAnswers(panel, d);
  return panel;
}

Object& BuildDialogGDPRLegalPrompt(Object& root) {
  auto& d = root.Add<DialogGDPRLegalPrompt>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kWidth, .dimBehind = false},
            Title("_LEGAL_DISCLOSURE_TITLE"), Body("", "Content").Height(kBodyHeight),
            LegalLinks(d, &DialogGDPRLegalPrompt::OnTermsClicked,
                       &DialogGDPRLegalPrompt::OnPrivacyClicked),
            Row("Answers",
                Button("MoreInfo", "_LEGAL_MORE_INFORMATION", d,
                       &DialogGDPRLegalPrompt::OnMoreInfoClicked, {engine::ButtonKind::Secondary})
                    .Width(kLinkWidth),
                Button("OK", "_DIALOG_BUTTON_OK", d, &DialogGDPRLegalPrompt::OnOkClicked)
                    .Width(kLinkWidth)));
  d.content = At(panel, "Content");
  d.hyperLinkTOU = At(panel, "Links/Terms");
  d.hyperLinkPP = At(panel, "Links/Privacy");
  // Both references lead to the same object: this button is one of the dialog's links and also its
  // "more information" button.
  d.hyperLinkMoreInfo = At(panel, "Answers/MoreInfo");
  d.buttonMoreInfo = At(panel, "Answers/MoreInfo");
  // The row lays the three links out for every screen shape: no stored profile moves them.
  d.buttonPositionLoaded = true;
  return panel;
}

Object& BuildDialogGDPRMoreInfo(Object& root) {
  auto& d = root.Add<DialogGDPRMoreInfo>();
  AddDialogAnimator(root);
  // The privacy button stands directly in the panel and not in a Links row, so its path below is
  // just its name.
  Object& panel = Panel(
      root, PanelOptions{.width = kWidth, .dimBehind = false}, Title("_LEGAL_MORE_INFORMATION"),
      Body("", "Content").Height(kBodyHeight),
      Button("Privacy", "_LEGAL_PRIVACY_POLICY", d, &DialogGDPRMoreInfo::OnPrivacyClicked,
             {engine::ButtonKind::Secondary})
          .Width(kLinkWidth),
      Button("OK", "_DIALOG_BUTTON_OK", d, &DialogGDPRMoreInfo::OnOkClicked).Width(kAnswerWidth));
  d.content = At(panel, "Content");
  d.hyperLinkPrivacyPolicy = At(panel, "Privacy");
  return panel;
}

Object& BuildDialogWithdrawConsent(Object& root) {
  auto& d = root.Add<DialogWithdrawConsent>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.width = kWidth, .dimBehind = false}, Title("_GDPR_WITHDRAW_TITLE"),
      Body("", "Content").Height(kBodyHeight),
      NoYesAnswers(d, &DialogWithdrawConsent::OnNoClicked, &DialogWithdrawConsent::OnYesClicked));
  // Only the body is handed over. The answers work through the handlers bound in NoYesAnswers, so
  // this dialog has no references to its buttons.
  d._content = At(panel, "Content");
  return panel;
}

// Ties each template name to its builder. The strings are lookup keys: one that differs from the
// name asked for would leave that dialog without its template.
void RegisterConsentTemplates() {
  TemplateRegistry::Register("DialogAgeGate", BuildDialogAgeGate);
  TemplateRegistry::Register("DialogInitialDisclosure", BuildDialogInitialDisclosure);
  TemplateRegistry::Register("DialogAdvertisingConsent", BuildDialogAdvertisingConsent);
  TemplateRegistry::Register("DialogAreYouSure", BuildDialogAreYouSure);
  TemplateRegistry::Register("DialogCCPAConfirmation", BuildDialogCCPAConfirmation);
  TemplateRegistry::Register("DialogGDPRLegalPrompt", BuildDialogGDPRLegalPrompt);
  TemplateRegistry::Register("DialogGDPRMoreInfo", BuildDialogGDPRMoreInfo);
  TemplateRegistry::Register("DialogWithdrawConsent", BuildDialogWithdrawConsent);
}

// Builds two separate canvases, one for the moving background and one for the scene's own
// components and dialogs.
void BuildAgeGateScene(engine::Scene& scene) {
  // The menu's night courtyard plays behind the questions.
  Object& back = scene.CreateRoot("Background");
  // A negative order keeps this canvas behind the one made below, which leaves its order unset.
  back.Add<engine::Canvas>().sortingOrder = -10;
  back.Add<engine::CanvasScaler>();
  Object& fill = back.AddChild("Backdrop");
  parts::FillParent(fill);
  // A dark, opaque fill lies under the picture, being the earlier child, and shows wherever the
  // video does not draw.
  fill.Add<engine::Image>().SetColor({11, 7, 24, 255});
  Object& picture = back.AddChild("Video");
  // Centred at 1136 by 640, the shape from which the cover fit then scales.
  parts::PinAt(picture, {0.5f, 0.5f}, {1136, 640});
  // Whole screens of any shape: the picture covers them, cropped at its edges.
  picture.Add<engine::FitInParent>().cover = true;
  // The picture spans the screen but must not take touches, since it is only decoration.
  picture.Add<engine::RawImage>().raycastTarget = false;
  auto& video = picture.Add<engine::VideoPlayer>();
  // The address and looping are set before Play, so that playback starts with both in place.
  video.SetUrl("Video/StartMenuVideo.mp4");
  video.SetLooping(true);
  video.Play();

  // The name comes from BaseGameScene's constant, which keeps it in line with other code that uses
  // the same constant.
  Object& canvas = scene.CreateRoot(BaseGameScene::kCanvasName);
  canvas.tag = "Canvas";
  canvas.Add<engine::Canvas>();
  canvas.Add<engine::CanvasScaler>();
  canvas.Add<AgeGateScene>();
  canvas.Add<DialogOpener>();
  canvas.Add<SceneOpener>();
}

}  // namespace tw
