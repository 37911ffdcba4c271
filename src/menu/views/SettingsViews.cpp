// The settings list and its sub-dialogs: graphics, game version, information and credits, the
// message form, and the three controls help pages. A settings row is a wide button: its icon and
// caption on the left, and on the right either the current value in gold or an arrow that says
// it leads on.
#include "backend/GoogleSignIn.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/theme/ControlFace.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "frame/DialogAnimation.h"
#include "frame/TemplateRegistry.h"
#include "menu/settings/DialogControls.h"
#include "menu/settings/DialogGraphicsSettings.h"
#include "menu/settings/DialogInformation.h"
#include "menu/settings/DialogSelectGameVersion.h"
#include "menu/settings/DialogSendMessage.h"
#include "menu/settings/DialogSettings.h"
#include "menu/views/MenuViews.h"
#include "utility/ui/MyUIScrollView.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {

// The width of a row in the settings list. The panel around it adds the theme's padding on both
// sides, so the rows keep the full 720.
constexpr float kListWidth = 720;
constexpr float kListHeight = 400;
// At 68 units each, at most five whole rows (340) fit in the list's 400; the others are reached by
// scrolling.
constexpr float kRowHeight = 68;
constexpr float kSubWidth = 700;
// The share of a row's width that its caption takes when the row shows a value.
constexpr float kCaptionShare = 0.66f;
constexpr float kLift = 4;  // the rest offset of a button face's content

const engine::Theme& Th() { return engine::Theme::Get(); }

// A child stretched between two fractions of the row's width, inset by `left` and `right`.
Object& Band(Object& row, const std::string& name, float from, float to, float left, float right) {
  // The size is relative to the stretch between the anchors, so the insets are subtracted from it
  // and half their difference moves the centre. In a 720 wide row, the fractions 0.66 to 1 span
  // 244.8; insets of 8 and 30 leave 206.8 and move the centre by -11, which puts the edges exactly
  // 8 and 30 inside. The height is the row's less 18, so 50 for a row of 68.
  Object& o = row.AddChild(name);
  parts::FillParent(o);
  engine::RectTransform& r = o.rect();
  r.anchorMin = {from, 0};
  r.anchorMax = {to, 1};
  r.sizeDelta = {-(left + right), -18};
  r.anchoredPosition = {(left - right) / 2, kLift};
  return o;
}

// Registers a child with the button's face so that the face knows it as part of its content. A row
// without a ControlFace keeps the child as it is.
void AddFaceContent(Object& row, Object& content, engine::Graphic* graphic) {
  if (auto* face = row.Get<engine::ControlFace>()) face->AddContent(content, graphic);
}

// The offset counts from the anchor to the icon's centre: positive values go inwards from the left
// edge at {0, 0.5}, negative ones inwards from the right edge at {1, 0.5}. The icon ignores the
// pointer, so a press on it reaches the row's button.
void AddIcon(Object& row, const std::string& name, const std::string& icon, engine::Vec2 at,
             float offsetX, float size) {
  Object& pic = row.AddChild(name);
  parts::PinAt(pic, at, {size, size}, {offsetX, kLift});
  auto& image = parts::AddSprite(pic, Th().Icon(icon));
  image.raycastTarget = false;
  AddFaceContent(row, pic, &image);
}

// Places the text in a band of the row and then registers it with the face, which needs both the
// object and its graphic. The name matters, since the dialog builders look labels up by it.
engine::Text& AddLabel(Object& row, const std::string& name, const std::string& key,
                       engine::TextStyle style, engine::TextAnchor anchor, float from, float to,
                       float left, float right) {
  Object& o = Band(row, name, from, to, left, right);
  engine::Text& text = parts::AddText(o, key, style, anchor);
  AddFaceContent(row, o, &text);
  return text;
}

// What stands at the right end of a row. The choice also decides how far the caption may reach, so
// a new kind needs a case in both places in SettingRow.
enum class RowEnd { Arrow, Link, Value, Nothing };

// One settings row. With RowEnd::Value the value label is "Value" and shows `valueKey`.
template <class Owner>
Node SettingRow(std::string name, const std::string& captionKey, const std::string& icon,
                Owner& owner, void (Owner::*method)(), RowEnd end, const std::string& valueKey = {},
                engine::ButtonKind kind = engine::ButtonKind::Secondary) {
  // The button is made without a caption because its own label is centred. The contents are added
  // in the callback, which runs on the built row; it captures its strings by value, since the node
  // can outlive the arguments, among them the temporary default for the value key.
  return Button(name, "", owner, method, {kind})
      .Stretch()
      .Height(kRowHeight)
      .Then([captionKey, icon, end, valueKey](Object& row) {
        const float iconSize = Th().space.iconSize;
        AddIcon(row, "Icon", icon, {0, 0.5f}, 34 + iconSize / 2, iconSize);
        // With an icon size of 40, the icon's centre lies at 34 + 20 = 54, its right edge at 74,
        // and the caption starts 28 further on, at 102.
        const float captionLeft = 34 + iconSize + 28;
        engine::TextStyle caption = Th().Style(engine::TextRole::Button);
        // Beside a value the caption ends at 66% of the width less 8, and the value starts 8 after
        // that point, which leaves 16 between them. Otherwise it runs to the right edge less 70,
        // clear of the arrow centred 44 from the edge, or less 26 when nothing stands there.
        const float captionEnd = end == RowEnd::Value ? kCaptionShare : 1.f;
        const float captionRight = end == RowEnd::Value     ? 8.f
                                   : end == RowEnd::Nothing ? 26.f
                                                            : 70.f;
        // The caption takes the place and the name of the button's own centred label.
        if (Object* own = row.Find("Label")) {
          // Renamed before the new label is added, so that a later search of the row for "Label"
          // finds the visible caption and not this hidden one.
          own->SetName("CentredLabel");
          own->SetActive(false);
        }
        AddLabel(row, "Label", captionKey, caption, engine::TextAnchor::MiddleLeft, 0, captionEnd,
                 captionLeft, captionRight);
        if (end == RowEnd::Value) {
          engine::TextStyle value = Th().Style(engine::TextRole::Button);
          value.color = Th().colors.accent;
          AddLabel(row, "Value", valueKey, value, engine::TextAnchor::MiddleRight, kCaptionShare, 1,
                   8, 30);
        } else if (end != RowEnd::Nothing) {
          // Link and Arrow rows differ in this icon alone: a link sign in place of the arrow, at
          // the same spot and size.
          AddIcon(row, "Arrow", end == RowEnd::Link ? "link" : "arrow_right", {1, 0.5f}, -44,
                  Th().space.iconSmall);
        }
      });
}

// The empty child that keeps the row indices equal to the setting types.
Node Unused(const std::string& name) {
  // The spacer is made from a size alone, so its name is set once the object exists.
  return Spacer(1).Hidden().Then([name](Object& o) { o.SetName(name); });
}

// The name must match the one given when the panel was built. A name that is not found gives an
// empty reference, not an error, so a renamed row has to be renamed in its lookup too.
engine::Ref<Object> At(Object& panel, std::string_view name) {
  return engine::Ref<Object>(panel.FindDeep(name));
}

// For controls whose component may sit below the named object: finds the object by name, then
// searches its hierarchy for the component. Either search may fail, and the reference is then
// empty.
template <class C>
engine::Ref<C> Found(Object& panel, std::string_view name) {
  Object* o = panel.FindDeep(name);
  return engine::Ref<C>(o ? o->GetInChildren<C>(true) : nullptr);
}

// Looks in two steps because the value labels all share the name "Value": a search of the whole
// panel for that name could not tell the rows apart. The second step searches from the row found
// by the first.
engine::Ref<Object> Under(Object& panel, std::string_view row, std::string_view child) {
  Object* r = panel.FindDeep(row);
  return engine::Ref<Object>(r ? r->Find(child) : nullptr);
}

}  // namespace

// Works in the order the other dialog builders follow: the dialog component goes on the root
// first, because the buttons bind to its methods, then the panel is built under the root, and last
// the dialog's references are filled by looking names up in the finished panel. The panel is what
// the caller gets back.
Object& BuildDialogSettings(Object& root) {
  using D = DialogSettings;
  auto& d = root.Add<DialogSettings>();
  AddDialogAnimator(root);
  // The position in this list is the setting's index: GameCenter is 0, the unused row 4, ChangeAge
  // 5 and InterestBasedAds 16. Adding, removing or moving a row shifts the ones after it, so a row
  // that is not wanted has to be hidden and keep its place.
  std::vector<Node> rows{
      SettingRow("GameCenter", "_SIGN_IN_APPLE_ID", "trophy", d, &D::OnGameCenterRow,
                 RowEnd::Nothing),
      SettingRow("GooglePlus", "_SIGN_IN_GOOGLE", "user", d, &D::OnGooglePlusRow, RowEnd::Nothing),
      SettingRow("Invite", "_SETTINGS_INVITE", "share", d, &D::OnInviteRow, RowEnd::Arrow),
      SettingRow("CloudSave", "_SETTINGS_CLOUD", "cloud", d, &D::OnClickCloud, RowEnd::Value,
                 "_SETTINGS_CLOUD_OFF"),
      Unused("Unused"),
      SettingRow("ChangeAge", "_SETTINGS_EDIT_AGE", "user", d, &D::OnClickChangeAge, RowEnd::Arrow),
      SettingRow("ZarnShop", "_SETTINGS_SHOP", "star", d, &D::OnClickZarnShopButton, RowEnd::Link),
      SettingRow("Music", "_SETTINGS_MUSIC", "music", d, &D::OnClickSound, RowEnd::Value,
                 "_SETTINGS_MUSIC_ON"),
      SettingRow("GraphicFilter", "_SETTINGS_FILTER", "filter", d,
                 &D::OnButtonGraphicsSettingsPressed, RowEnd::Value, "_SETTINGS_FILTER_CLASSIC"),
      SettingRow("GraphicSetting", "_SETTINGS_GRAPHICS", "filter", d,
                 &D::OnButtonGraphicsSettingsPressed, RowEnd::Arrow),
      SettingRow("ControlSettings", "_SETTINGS_CONTROLS", "gamepad", d, &D::OnClickControl,
                 RowEnd::Arrow),
      SettingRow("GameVersion", "_SETTINGS_GAME_VERSION", "language", d,
                 &D::OnGameVersionButtonSelected, RowEnd::Arrow),
      SettingRow("Notification", "_SETTINGS_NOTIFICATION", "news", d,
                 &D::OnNotificationTogglePressed, RowEnd::Value, "_SETTINGS_NOTIFICATION_OFF"),
      SettingRow("Information", "_SETTINGS_INFORMATION", "info", d, &D::OnInformationRow,
                 RowEnd::Arrow),
      SettingRow("SendMessage", "_SETTINGS_CONTACT", "mail", d, &D::OnSendMessageRow, RowEnd::Link),
      SettingRow("DeleteAllData", "_SETTINGS_DELETE_DATA", "trash", d, &D::OnDeleteAllData,
                 RowEnd::Arrow, {}, engine::ButtonKind::Danger),
      SettingRow("InterestBasedAds", "_SETTINGS_ADS", "lock", d, &D::OnInterestBasedAds,
                 RowEnd::Arrow)};
  Object& panel =
      Panel(root, PanelOptions{.width = kListWidth + 2 * Th().space.padding, .dimBehind = false},
            Title("_SETTINGS_TITLE"), ScrollList("List", kListHeight, rows),
            CloseButton(d, &D::OnClickClose));
  // The result is used without a test, so this name and the one passed to ScrollList above have to
  // change together.
  Object& list = *panel.FindDeep("List");
  d.mScrollView = &list.Add<Utility::MyUIScrollView>();
  // This is the object that holds the rows, not the scrolling frame around it; the row indices
  // count its children.
  d.mGroupButton = engine::Ref<Object>(ScrollContent(list));
  d.btnClose = At(panel, "Close");
  d.mBtnGameCenter = At(panel, "GameCenter");
  d.mBtnGooglePlus = At(panel, "GooglePlus");
  d.mBtnInvite = At(panel, "Invite");
  d.mBtnEditAge = At(panel, "ChangeAge");
  d.mBtnFilter = At(panel, "GraphicFilter");
  d.mBtnGraphicSettings = At(panel, "GraphicSetting");
  d.mBtnControlSettings = At(panel, "ControlSettings");
  d.mBtnGameVersion = At(panel, "GameVersion");
  d.mBtnNotification = At(panel, "Notification");
  d.mBtnInformation = At(panel, "Information");
  d.mBtnSendMessage = At(panel, "SendMessage");
  d.mBtnDeleteData = At(panel, "DeleteAllData");
  d.mBtnInterestBasedAds = At(panel, "InterestBasedAds");
  // These four rows were made with RowEnd::Value, which is what gives them a "Value" child; for
  // another kind of row the reference would be empty. Until the dialog writes to them they show
  // the keys given in the list above.
  d.mTxtCloud = Under(panel, "CloudSave", "Value");
  d.mTxtSound = Under(panel, "Music", "Value");
  d.mTxtGraphicFilter = Under(panel, "GraphicFilter", "Value");
  d.mTxtNotification = Under(panel, "Notification", "Value");
  // The two sign-in rows show the game-services state on their captions.
  for (const char* name : {"GooglePlus", "GameCenter"}) {
    Object* row = panel.FindDeep(name);
    if (!row) continue;
    // The name is wrapped in a string_view so that the characters are compared, not the pointers.
    // Both branches must give the same type, hence the cast: the Game Center component is used
    // here through its base, and the lines below serve both rows.
    GoogleSignIn& signIn = std::string_view(name) == "GooglePlus"
                               ? row->Add<GoogleSignIn>()
                               : static_cast<GoogleSignIn&>(row->Add<GameCenterSignIn>());
    // Finds the left-aligned caption, because SettingRow has renamed the button's own label.
    if (Object* caption = row->Find("Label")) signIn.text = caption->Get<engine::Text>();
    signIn.dialogSettings = &d;
    // The tick that says "signed in".
    AddIcon(*row, "Signed", "check", {1, 0.5f}, -44, Th().space.iconSmall);
    // Can be looked up just now, after AddIcon has made it. The tick takes the spot where other
    // rows have their arrow, which is free because both sign-in rows were built with
    // RowEnd::Nothing.
    signIn.signedObj = engine::Ref<Object>(row->Find("Signed"));
  }
  return panel;
}

// Both rows show a value, so the dialog gets their "Value" labels to keep up to date; the captions
// stay as built.
Object& BuildDialogGraphicsSettings(Object& root) {
  using D = DialogGraphicsSettings;
  auto& d = root.Add<DialogGraphicsSettings>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_SETTINGS_GRAPHICS"),
            SettingRow("Filter", "_SETTINGS_FILTER", "filter", d, &D::OnFilterOptionPressed,
                       RowEnd::Value, "_SETTINGS_FILTER_CLASSIC"),
            SettingRow("PixelPerfect", "_SETTINGS_PIXEL_PERFECT", "settings", d,
                       &D::OnPixelPerfectPressed, RowEnd::Value, "_SETTINGS_PIXEL_PERFECT_OFF"),
            Body("_SETTINGS_GRAPHICS_HINT").Height(64), CloseButton(d, &D::OnCloseButton));
  d.mTxtGraphicFilter = Under(panel, "Filter", "Value");
  d.mTxtPixelPerfect = Under(panel, "PixelPerfect", "Value");
  return panel;
}

// The language list is built empty. The dialog receives the container and a function that makes
// one row, and so can add as many rows as there are languages.
Object& BuildDialogSelectGameVersion(Object& root) {
  using D = DialogSelectGameVersion;
  auto& d = root.Add<DialogSelectGameVersion>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_SETTINGS_GAME_VERSION"),
      Body("_MULTI_GAME_VERSION_DETAILS").Height(60), ScrollList("Languages", 250),
      Button("Done", "_SETTINGS_DONE", "check", d, &D::OnBtnDonePressed).Width(260),
      CloseButton(d, &D::OnCloseButton));
  Object& list = *panel.FindDeep("Languages");
  Object* content = ScrollContent(list);
  d.container = engine::Ref<Object>(content);
  engine::Ref<D> owner(&d);
  // The room for a row inside the scrolling list. With a padding of 30 and a scrollbar 10 wide it
  // is 700 - 60 - 24 - 10 - 8 = 598.
  const float rowWidth =
      kSubWidth - 2 * Th().space.padding - 2 * 12 - Th().space.scrollbarWidth - 8;
  // Stored in the dialog and callable long after this function has returned, so it captures the
  // width by value and refers to no local variable.
  d.rowBuilder = [rowWidth](Object& parent) -> Object& {
    Object& row = parts::AddChild(parent, "Language", {rowWidth, 60});
    // Added before the button, which binds to this component's press method. Each row has its own
    // LanguageButton, so a press reaches the language of that row.
    auto& language = row.Add<LanguageButton>();
    Node node = SettingRow("Row", "", "language", language, &LanguageButton::OnButtonPressed,
                           RowEnd::Nothing)
                    .Height(60);
    Object& button = node.Build(row, {rowWidth, 60});
    // Stretches the button over the outer row, so it follows if the row is given another size.
    parts::FillParent(button);
    AddIcon(button, "Tick", "check", {1, 0.5f}, -44, Th().space.iconSmall);
    // The tick has to exist before this search; an empty reference would leave the row without a
    // way to mark the chosen language.
    language.tick = engine::Ref<Object>(button.Find("Tick"));
    return row;
  };
  // The row the template shows, kept hidden once the real rows are made.
  if (content) d.templateBtn = engine::Ref<Object>(&d.rowBuilder(*content));
  return panel;
}

// The first three rows carry the link sign and the credits row the arrow. The Fps and Consume rows
// are built hidden, yet the dialog gets references to them like the visible ones.
Object& BuildDialogInformation(Object& root) {
  using D = DialogInformation;
  auto& d = root.Add<DialogInformation>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_SETTINGS_INFORMATION"),
      SettingRow("FAQ", "_SETTINGS_FAQ", "question", d, &D::OnFaqButton, RowEnd::Link),
      SettingRow("TermsOfService", "_LEGAL_TERMS_OF_SERVICE", "info", d, &D::OnTermsButton,
                 RowEnd::Link),
      SettingRow("PrivacyPolicy", "_LEGAL_PRIVACY_POLICY", "lock", d, &D::OnPrivacyButton,
                 RowEnd::Link),
      SettingRow("Credits", "_SETTINGS_CREDITS", "star", d, &D::OnBtnCreditsClicked, RowEnd::Arrow),
      SettingRow("Fps", "_SETTINGS_FPS", "settings", d, &D::OnCloseButton, RowEnd::Nothing)
          .Hidden(),
      SettingRow("Consume", "_SETTINGS_CONSUME", "settings", d, &D::OnCloseButton, RowEnd::Nothing)
          .Hidden(),
      Body("_SETTINGS_VERSION", "Version"), CloseButton(d, &D::OnCloseButton));
  // "Version" is the name of the body text, given as the second argument of Body above, not of a
  // settings row.
  d._txtVersion = At(panel, "Version");
  d._btnFAQ = At(panel, "FAQ");
  d._btnTermOfService = At(panel, "TermsOfService");
  d._btnPrivacyPolicy = At(panel, "PrivacyPolicy");
  d._btnCredits = At(panel, "Credits");
  d._btnFps = At(panel, "Fps");
  d._btnConsume = At(panel, "Consume");
  return panel;
}

// The text starts empty and is 560 high in a window of 400, which leaves 160 to scroll. A longer
// text needs a greater height here or set later through the reference.
Object& BuildDialogCredit(Object& root) {
  auto& d = root.Add<DialogCredit>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_SETTINGS_CREDITS"),
            ScrollList("Scroll", 400, {Body("", "Content").Stretch().Height(560)}),
            CloseButton(d, &DialogCredit::OnCloseButton));
  d.contentText = At(panel, "Content");
  // Tests the object before asking it for its text, so a missing object or a missing text
  // component just skips the alignment.
  if (auto* text = d.contentText ? d.contentText->Get<engine::Text>() : nullptr)
    text->SetAlignment(engine::TextAnchor::UpperCenter);
  return panel;
}

// The fields report each change to the dialog through the bound methods, while the references
// below let the dialog reach the controls themselves. This builder serves two template names, so a
// change to it shows in both.
Object& BuildDialogSendMessage(Object& root) {
  using D = DialogSendMessage;
  auto& d = root.Add<DialogSendMessage>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_SETTINGS_CONTACT"),
            InputBox("Email", "_SETTINGS_MESSAGE_EMAIL", d, &D::OnEmailFieldChange).Stretch(),
            InputBox("Message", "_SETTINGS_MESSAGE_TEXT", d, &D::OnMessageFieldChange).Stretch(),
            CheckRow("Updates", "_SETTINGS_MESSAGE_UPDATES", d, &D::OnUpdatesChanged).Stretch(),
            Button("Send", "_SETTINGS_MESSAGE_SEND", "mail", d, &D::OnBtnSendClicked).Width(260),
            CloseButton(d, &D::OnBtnCloseClicked));
  // Found is used in place of At because the dialog wants the components, and the named object may
  // be a box around the actual control.
  d.inputEmail = Found<engine::InputField>(panel, "Email");
  d.inputMessage = Found<engine::InputField>(panel, "Message");
  d.tgZARNUpdates = Found<engine::Toggle>(panel, "Updates");
  d.btnSend = Found<engine::Button>(panel, "Send");
  return panel;
}

namespace {

// A help line: a key's picture, and what it does.
Node HelpLine(const std::string& name, const std::string& icon, const std::string& key) {
  // The text gets 700 - 160 = 540 units; the 160 kept back hold the 40 wide icon, the gap and the
  // margins.
  return Row(
      name, Image("Icon", engine::Theme::Get().Icon(icon), {40, 40}),
      Label("Text", key, engine::TextRole::Label).Width(kSubWidth - 160).Then([](Object& label) {
        // Sets the alignment on the built text, so that lines of different length all begin at the
        // same distance from their icons.
        if (auto* text = label.GetInChildren<engine::Text>(true))
          text->SetAlignment(engine::TextAnchor::MiddleLeft);
      }));
}

}  // namespace

// The tabs name the three-button layout first, and the Layout3 column is the visible one at the
// start, so the two agree before any tab is pressed. Line names such as "Move" and "A" occur in
// both columns; the lookups therefore use the column names, which are unique.
Object& BuildDialogControls(Object& root) {
  using D = DialogControls;
  auto& d = root.Add<DialogControls>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_SETTINGS_CONTROLS"),
            Tabs("Layouts", {"_ADVANCED_CONTROL_3_BUTTONS", "_ADVANCED_CONTROL_6_BUTTONS"}, d,
                 &D::OnLayoutTab),
            Column("Layout3", HelpLine("Move", "arrow_right", "_CONTROLS_HELP_MOVE"),
                   HelpLine("A", "star", "_CONTROLS_HELP_ABC"),
                   HelpLine("Start", "pause", "_CONTROLS_HELP_START")),
            Column("Layout6", HelpLine("Move", "arrow_right", "_CONTROLS_HELP_MOVE"),
                   HelpLine("A", "star", "_CONTROLS_HELP_ABC"),
                   HelpLine("X", "plus", "_CONTROLS_HELP_XYZ"))
                .Hidden(),
            Row("Buttons",
                Button("Handheld", "_CONTROLS_CONTROLLER", "gamepad", d,
                       &D::OpenHandheldControllerInstruction, {engine::ButtonKind::Secondary})
                    .Width(300),
                Button("Guide", "_CONTROLS_HOW_TO", "question", d,
                       &D::OpenCustomizeControlInstruction, {engine::ButtonKind::Secondary})
                    .Width(300)),
            Button("Customize", "_CONTROLS_CUSTOMIZE", "touch", d, &D::OnButtonCustomizeClicked)
                .Width(420),
            CloseButton(d, &D::OnCloseButton));
  d.layout3 = At(panel, "Layout3");
  d.layout6 = At(panel, "Layout6");
  return panel;
}

// The tabs affect one column through the dialog's reference: SecondLine, which holds the XYZ help.
// It is built visible. This page ends in a Back button where the other pages have a close button.
Object& BuildDialogControlsHandheld(Object& root) {
  using D = DialogControlsHandheld;
  auto& d = root.Add<DialogControlsHandheld>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kSubWidth, .dimBehind = false},
            Title("_CONTROLS_CONTROLLER"), Body("_CONTROLS_CONTROLLER_BODY").Height(70),
            Tabs("Layouts", {"_ADVANCED_CONTROL_3_BUTTONS", "_ADVANCED_CONTROL_6_BUTTONS"}, d,
                 &D::OnLayoutTab),
            Column("FirstLine", HelpLine("ABC", "gamepad", "_CONTROLS_HELP_PAD_ABC"),
                   HelpLine("Start", "pause", "_CONTROLS_HELP_PAD_MENU")),
            Column("SecondLine", HelpLine("XYZ", "gamepad", "_CONTROLS_HELP_PAD_XYZ")),
            Row("Buttons",
                Button("Back", "_LEGAL_BUTTON_BACK", "back", d, &D::OnBtnBackClicked,
                       {engine::ButtonKind::Secondary})
                    .Width(300),
                Button("Customize", "_CONTROLS_REMAP", "gamepad", d, &D::OnCustomizeButtonClicked)
                    .Width(300)));
  d.secondLine = At(panel, "SecondLine");
  return panel;
}

// Three guides share one place in the panel and the first alone is visible at the start. Whoever
// shows another has to hide the current one, since nothing here makes them exclude each other.
Object& BuildDialogCustomizeControlInstruction(Object& root) {
  using D = DialogCustomizeControlInstruction;
  auto& d = root.Add<DialogCustomizeControlInstruction>();
  AddDialogAnimator(root);
  Object& panel =
      Panel(root, PanelOptions{.width = kSubWidth, .dimBehind = false}, Title("_CONTROLS_HOW_TO"),
            Column("Layout3", HelpLine("Drag", "touch", "_CONTROLS_GUIDE_DRAG"),
                   HelpLine("Size", "plus", "_CONTROLS_GUIDE_SIZE"),
                   HelpLine("Save", "check", "_CONTROLS_GUIDE_CONFIRM")),
            Column("Layout6", HelpLine("Drag", "touch", "_CONTROLS_GUIDE_DRAG"),
                   HelpLine("Six", "plus", "_CONTROLS_GUIDE_SIX"))
                .Hidden(),
            Column("LayoutCombo", HelpLine("Combo", "star", "_CONTROLS_GUIDE_COMBO")).Hidden(),
            CloseButton(d, &D::OnCloseButton));
  d.layout_3 = At(panel, "Layout3");
  d.layout_6 = At(panel, "Layout6");
  d.layout_Combo = At(panel, "LayoutCombo");
  return panel;
}

// Ties each template name to its builder. The names are plain strings, so a dialog opened by name
// needs exactly the spelling used here; registering stores the function and builds nothing yet.
void RegisterSettingsTemplates() {
  TemplateRegistry::Register("DialogSettings", BuildDialogSettings);
  TemplateRegistry::Register("DialogGraphicsSettings", BuildDialogGraphicsSettings);
  TemplateRegistry::Register("DialogSelectGameVersion", BuildDialogSelectGameVersion);
  TemplateRegistry::Register("DialogInformation", BuildDialogInformation);
  TemplateRegistry::Register("DialogCredit", BuildDialogCredit);
  TemplateRegistry::Register("DialogSendMessage", BuildDialogSendMessage);
  // The main menu's e-mail button opens the message form.
  TemplateRegistry::Register("DialogContact", BuildDialogSendMessage);
  TemplateRegistry::Register("DialogControls", BuildDialogControls);
  TemplateRegistry::Register("DialogControlsHandheld", BuildDialogControlsHandheld);
  TemplateRegistry::Register("DialogCustomizeControlInstruction",
                             BuildDialogCustomizeControlInstruction);
}

}  // namespace tw
