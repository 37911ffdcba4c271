/*
 * Fills in the one constant Theme and answers look-ups on it: text styles by role, sprites by
 * button kind and widget state, icon paths by name. The constructor sets colours, sizes, paths and
 * fonts from literals and opens no file, so a wrong path does not show up here. The localizer and
 * the sound player live outside the Theme in function-local statics, because they are replaced at
 * run time while the instance from Get stays const.
 */
#include "engine/ui/theme/Theme.h"

#include <utility>

namespace tw::engine {

namespace {

// Each cast keeps the low eight bits of its shift, so Hex(0x141033) gives red 0x14, green 0x10 and
// blue 0x33. Alpha comes separately and is opaque by default.
constexpr Color Hex(uint32_t rgb, uint8_t a = 255) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb), a};
}

const std::string kUi = "Textures/UI/";

// The paths are filled by position, so their order must stay that of StateSprites: normal,
// pressed, disabled, selected. All four are strings, so a swap would still compile.
StateSprites States(const std::string& stem, SliceBorder border) {
  return {kUi + stem + "_normal.svg", kUi + stem + "_pressed.svg", kUi + stem + "_disabled.svg",
          kUi + stem + "_selected.svg", border};
}

Sprite Ui(const std::string& stem, SliceBorder border = {}) {
  return {kUi + stem + ".svg", border};
}

// The local static is built on first use, so even a call during static initialisation finds a
// constructed, empty function. The reference lets SetLocalizer replace it in place.
Theme::Localizer& LocalizerSlot() {
  static Theme::Localizer localizer;
  return localizer;
}

Theme::SoundPlayer& SoundSlot() {
  static Theme::SoundPlayer player;
  return player;
}

}  // namespace

Theme::Theme() {
  // Designated initialisers must follow the declaration order of Palette. A field left out is not
  // an error; it just gets its default. The same holds for the groups below.
  colors = {
      .background = Hex(0x141033),
      .backgroundDeep = Hex(0x0b0920),
      .panel = Hex(0x251f66),
      .panelLight = Hex(0x3b3199),
      .panelEdge = Hex(0x0b0718),
      .inset = Hex(0x100c2c),
      .text = Hex(0xfff4dc),
      .textDim = Hex(0xa9a3d6),
      .textOnAccent = Hex(0x2b1405),
      .accent = Hex(0xffc23d),
      .accentDark = Hex(0xc7801a),
      .ember = Hex(0xf0662e),
      .highlight = Hex(0x3de8ff),
      .danger = Hex(0xf0455a),
      .success = Hex(0x4bd66b),
      .disabled = Hex(0x6b6688),
      // The dim behind dialogs: near black at 60 %, as every scene's overlay is.
      .overlayDim = Hex(0x0a0a0a, 153),
  };
  type = {.title = 38, .heading = 30, .body = 24, .button = 26, .caption = 19, .small = 16};
  // Several values equal the size of their art: titleHeight 72, buttonHeight 80, scrollbarWidth
  // 16, slotCardHeight 112. The ribbon has no top or bottom border, so another titleHeight would
  // stretch it.
  space = {
      .gutter = 20,
      .padding = 32,
      .panelMinWidth = 440,
      .panelMaxWidth = 780,
      .panelMaxHeight = 600,
      .titleHeight = 72,
      .buttonHeight = 80,
      .buttonMinWidth = 220,
      .iconButtonSize = 104,
      .iconSize = 44,
      .iconSmall = 30,
      .closeButtonSize = 72,
      .rowHeight = 76,
      .rowLabelShare = 0.5f,
      .inputHeight = 64,
      .sliderHeight = 24,
      .sliderKnob = 48,
      .toggleSize = {112, 64},
      .checkboxSize = 48,
      .scrollbarWidth = 16,
      .slotCardHeight = 112,
      .badgeSize = 30,
      .focusOutset = 7.5f,
      .buttonSpriteMargin = 6,
  };
  // Borders match the art: corners, bevels and the lip must never stretch.
  sprites = {
      .panel = Ui("panel", SliceBorder::All(24)),
      .panelInset = Ui("panel_inset", SliceBorder::All(12)),
      .row = Ui("row", SliceBorder::All(14)),
      .rowSelected = Ui("row_selected", SliceBorder::All(14)),
      .overlay = Ui("overlay_dim"),
      .backdrop = Ui("backdrop"),
      .titleRibbon = Ui("title_ribbon", {60, 0, 60, 0}),
      .buttonPrimary = States("button_primary", SliceBorder::All(28)),
      .buttonSecondary = States("button_secondary", SliceBorder::All(28)),
      .buttonDanger = States("button_danger", SliceBorder::All(28)),
      .buttonRound = States("button_round", {}),
      .toggleOn = Ui("toggle_on"),
      .toggleOff = Ui("toggle_off"),
      .sliderTrack = Ui("slider_track", SliceBorder::All(12)),
      .sliderFill = Ui("slider_fill", SliceBorder::All(12)),
      .sliderKnob = Ui("slider_knob"),
      .dropdownArrow = Ui("dropdown_arrow"),
      .checkboxOn = Ui("checkbox_on"),
      .checkboxOff = Ui("checkbox_off"),
      .scrollTrack = Ui("scroll_track", {0, 8, 0, 8}),  // only ever stretched along its length
      .scrollHandle = Ui("scroll_handle", {0, 8, 0, 8}),
      .inputField = Ui("input_field", SliceBorder::All(22)),
      .inputFieldFocused = Ui("input_field_focused", SliceBorder::All(22)),
      .slotCard = Ui("slot_card_normal", SliceBorder::All(32)),
      .slotCardSelected = Ui("slot_card_selected", SliceBorder::All(32)),
      .slotCardEmpty = Ui("slot_card_empty", SliceBorder::All(32)),
      .badge = Ui("badge"),
      .tab = Ui("tab_normal", SliceBorder::All(20)),
      .tabSelected = Ui("tab_selected", SliceBorder::All(20)),
      .highlightFrame = Ui("highlight_frame", SliceBorder::All(10)),
      .logo = {"Textures/Logo/logo.svg", {}},
      .emblem = {"Textures/Logo/emblem.svg", {}},
      .wordmark = {"Textures/Logo/wordmark.svg", {}},
      .iconFolder = "Textures/UI/Icons",
  };
  // Absolute file system paths, unlike the sprite paths, which are relative to the packaged
  // resources.
  fonts = {.bold = "/usr/share/fonts/opentype/inter/Inter-Bold.otf",
           .regular = "/usr/share/fonts/opentype/inter/Inter-Regular.otf"};
}

const Theme& Theme::Get() {
  static const Theme theme;
  return theme;
}

// The values follow the field order of TextStyle: bold, size, colour, outline, outline width,
// wrap, minSize. The last is the floor for shrinking: a Title starts at 38 and stops at the
// heading size, 30, while Small goes from 16 to 12.
TextStyle Theme::Style(TextRole role) const {
  const Color outline = colors.panelEdge;
  switch (role) {
    case TextRole::Title:
      return {true, type.title, colors.text, outline, 3, false, type.heading};
    case TextRole::Heading:
      return {true, type.heading, colors.accent, outline, 2, false, type.body};
    case TextRole::Body:
      return {false, type.body, colors.text, {}, 0, true, type.caption};
    case TextRole::Button:
      return {true, type.button, colors.text, outline, 2, false, type.caption};
    case TextRole::ButtonOnAccent:
      return {true, type.button, colors.textOnAccent, {}, 0, false, type.caption};
    case TextRole::Label:
      return {true, type.body, colors.text, {}, 0, false, type.caption};
    case TextRole::Caption:
      return {false, type.caption, colors.textDim, {}, 0, true, type.small};
    case TextRole::Small:
      return {false, type.small, colors.textDim, {}, 0, false, 12};
  }
  // Reached only when role holds no listed enumerator. Leaving out a default case lets the
  // compiler warn about a new role without a style.
  return {false, type.body, colors.text, {}, 0, true, type.caption};
}

const StateSprites& Theme::Button(ButtonKind kind) const {
  switch (kind) {
    case ButtonKind::Primary:
      return sprites.buttonPrimary;
    case ButtonKind::Secondary:
      return sprites.buttonSecondary;
    case ButtonKind::Danger:
      return sprites.buttonDanger;
    case ButtonKind::Round:
      return sprites.buttonRound;
  }
  return sprites.buttonPrimary;
}

// The result refers into s, so s must outlive it. Sets obtained from Button live as long as their
// Theme.
const std::string& Theme::SpriteFor(const StateSprites& s, WidgetState state) {
  switch (state) {
    case WidgetState::Normal:
      return s.normal;
    case WidgetState::Pressed:
      return s.pressed;
    case WidgetState::Disabled:
      return s.disabled;
    case WidgetState::Selected:
      return s.selected;
  }
  return s.normal;
}

// The name is not checked against kIconNames, so a misspelt one still yields a path. Icon("play")
// gives "Textures/UI/Icons/play.svg".
std::string Theme::Icon(std::string_view name) const {
  return sprites.iconFolder + "/" + std::string(name) + ".svg";
}

std::string_view Theme::IconForControl(std::string_view controlName) {
  // The control names are unique, so row order does not matter. An icon named here must also stand
  // in kIconNames, or AllSpritePaths will not list it.
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"Resume", "play"},
      {"Play", "play"},
      {"Continue", "play"},
      {"Pause", "pause"},
      {"Save", "save"},
      {"Load", "load"},
      {"Share", "share"},
      {"Options", "settings"},
      {"Settings", "settings"},
      {"MainMenu", "home"},
      {"Home", "home"},
      {"Close", "close"},
      {"Back", "back"},
      {"Retry", "refresh"},
      {"Refresh", "refresh"},
      {"Sound", "sound_on"},
      {"Music", "music"},
      {"Controls", "gamepad"},
      {"Gamepad", "gamepad"},
      {"Controller", "gamepad"},
      {"Touch", "touch"},
      {"Vibration", "vibration"},
      {"Language", "language"},
      {"Leaderboard", "trophy"},
      {"Account", "user"},
      {"Profile", "user"},
      {"Cloud", "cloud"},
      {"CloudSync", "cloud_sync"},
      {"Rewind", "rewind"},
      {"Filter", "filter"},
      {"Graphics", "filter"},
      {"Multiplayer", "two_players"},
      {"TwoPlayers", "two_players"},
      {"Online", "online"},
      {"Local", "two_players"},
      {"Lock", "lock"},
      {"Info", "info"},
      {"Information", "info"},
      {"Help", "question"},
      {"Faq", "question"},
      {"Mail", "mail"},
      {"Newsletter", "mail"},
      {"News", "news"},
      {"Delete", "trash"},
      {"Rewards", "star"},
      {"Yes", "check"},
      {"No", "cross"},
      {"Link", "link"},
  };
  // The match is exact and case-sensitive: "Resume" finds "play", but "resume" and "ResumeButton"
  // end at "star". The returned view points at a literal, so it outlives controlName.
  for (const auto& [name, icon] : kTable)
    if (name == controlName) return icon;
  return "star";
}

std::vector<std::string> Theme::AllSpritePaths() const {
  const auto& s = sprites;
  std::vector<std::string> out;
  // This list and the next are written by hand: a field added to Sprites must be added here too,
  // or its path is missing from the result without any error.
  for (const Sprite* one : {&s.panel,
                            &s.panelInset,
                            &s.row,
                            &s.rowSelected,
                            &s.backdrop,
                            &s.overlay,
                            &s.titleRibbon,
                            &s.toggleOn,
                            &s.toggleOff,
                            &s.sliderTrack,
                            &s.sliderFill,
                            &s.sliderKnob,
                            &s.dropdownArrow,
                            &s.checkboxOn,
                            &s.checkboxOff,
                            &s.scrollTrack,
                            &s.scrollHandle,
                            &s.inputField,
                            &s.inputFieldFocused,
                            &s.slotCard,
                            &s.slotCardSelected,
                            &s.slotCardEmpty,
                            &s.badge,
                            &s.tab,
                            &s.tabSelected,
                            &s.highlightFrame,
                            &s.logo,
                            &s.emblem,
                            &s.wordmark})
    out.push_back(one->path);
  for (const StateSprites* set :
       {&s.buttonPrimary, &s.buttonSecondary, &s.buttonDanger, &s.buttonRound})
    for (const std::string* p : {&set->normal, &set->pressed, &set->disabled, &set->selected})
      out.push_back(*p);
  for (std::string_view icon : kIconNames) out.push_back(Icon(icon));
  return out;
}

std::string Theme::Localize(std::string_view key) {
  const Localizer& localizer = LocalizerSlot();
  // Calling an empty std::function throws, so it is tested first.
  return localizer ? localizer(key) : std::string(key);
}

void Theme::SetLocalizer(Localizer localizer) {
  // Stored before the signal goes out, because listeners re-read their keys through Localize and
  // must get the new text.
  LocalizerSlot() = std::move(localizer);
  LanguageChanged().Raise();
}

void Theme::SetSoundPlayer(SoundPlayer player) { SoundSlot() = std::move(player); }

void Theme::PlaySound(std::string_view soundId) {
  // The condition tests whether a function is stored; without one, the request is dropped
  // silently.
  if (const SoundPlayer& player = SoundSlot()) player(soundId);
}

Signal<>& Theme::LanguageChanged() {
  static Signal<> changed;
  return changed;
}

}  // namespace tw::engine
