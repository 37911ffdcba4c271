// Theme: the one place that says how the app looks and sounds. Colours, type sizes, spacing,
// fonts, sprites per widget state and the sound ids that buttons ask for.
// Sizes are reference units of the 1136 x 640 canvas; the art is authored at one sprite pixel per
// reference unit, so a nine-slice border reads the same in both. Sprite paths are resource paths
// relative to the packaged resources ("Textures/UI/panel.svg").
// Every label goes through Theme::Localize, so the app's localizer plugs in at one point.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace tw::engine {

struct Palette {
  Color background;      // the midnight behind every screen
  Color backgroundDeep;  // vignette corners, letterbox bars
  Color panel;           // dialog body
  Color panelLight;      // rows and cards on a panel
  Color panelEdge;       // the thick dark outline of everything
  Color inset;           // sunken wells: text fields, slider tracks
  Color text;            // warm white on indigo
  Color textDim;         // secondary lines, placeholders
  Color textOnAccent;    // labels on gold buttons
  Color accent;          // warm gold: primary buttons, values, the slider fill
  Color accentDark;      // gold in shadow
  Color ember;           // the title ribbon, news badges
  Color highlight;       // cyan: what the pad or keyboard has selected
  Color danger;
  Color success;
  Color disabled;
  Color overlayDim;  // the dim behind a dialog, as a flat colour
};

// Type sizes, reference units (the canvas is 640 units tall).
struct TypeScale {
  float title;
  float heading;
  float body;
  float button;
  float caption;
  float small;
};

// Left, top, right, bottom, in sprite pixels (= reference units at scale 1).
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  static constexpr SliceBorder All(float b) { return {b, b, b, b}; }
};

struct Spacing {
  float gutter;          // between siblings in rows, columns and grids
  float padding;         // inside a panel, from its edge to its content
  float panelMinWidth;   // a dialog is never narrower than this
  float panelMaxWidth;   // nor wider, however wide the screen
  float panelMaxHeight;  // of the 640-unit canvas, leaving room for the dim border
  float titleHeight;     // the ribbon
  float buttonHeight;
  float buttonMinWidth;
  float iconButtonSize;  // round icon button, square
  float iconSize;        // an icon on a button or a row
  float iconSmall;
  float closeButtonSize;
  float rowHeight;      // settings rows: label left, control right
  float rowLabelShare;  // of a row's width taken by its label
  float inputHeight;
  float sliderHeight;
  float sliderKnob;
  Vec2 toggleSize;
  float checkboxSize;
  float scrollbarWidth;
  float slotCardHeight;
  float badgeSize;
  float focusOutset;  // the highlight frame's overhang around a selected control
  // How far the stated sprite area is larger than the visible shape: button sprites keep a
  // margin around the body for the selected glow.
  float buttonSpriteMargin;
};

// The sprite of each state of one widget kind, and where it may be sliced.
struct StateSprites {
  std::string normal;
  std::string pressed;
  std::string disabled;
  std::string selected;
  SliceBorder border;  // zero: drawn whole, never sliced
};

struct Sprite {
  std::string path;
  SliceBorder border;
};

// The art, in assets/Textures/UI (sizes in sprite pixels; borders left/top/right/bottom):
//   panel 96x96, border 24          panel_inset 48x48, 12      row, row_selected 48x48, 14
//   button_{primary,secondary,danger}_{normal,pressed,disabled,selected} 112x80, border 28;
//     a 6 px margin round the body holds the selected glow, the bottom 8 px are the lip that the
//     pressed face sinks onto (content drops 5 units)
//   button_round_* 96x96, whole     title_ribbon 256x72, 60/0/60/0 (keep it 72 tall)
//   input_field(_focused) 96x64, 22 slot_card_{normal,selected,empty} 160x112, 32
//   slider_track, slider_fill 64x24, 12   slider_knob 48x48   scroll_track/handle 16x64, 0/8/0/8
//   tab_{normal,selected} 96x56, 20 (open at the bottom)   highlight_frame 64x64, 20, hollow
//   toggle_{on,off} 112x64   checkbox_{on,off} 48x48   dropdown_arrow 32x32   badge 32x32
//   overlay_dim, backdrop: stretched over the screen    Icons/*.svg 64x64, cream with ink outline
struct Sprites {
  Sprite panel;
  Sprite panelInset;
  Sprite row;          // the strip behind a settings row, an option of an open list
  Sprite rowSelected;  // the option under the finger or the pad
  Sprite overlay;
  Sprite backdrop;  // behind menu screens, stretched
  Sprite titleRibbon;
  StateSprites buttonPrimary;
  StateSprites buttonSecondary;
  StateSprites buttonDanger;
  StateSprites buttonRound;
  Sprite toggleOn;
  Sprite toggleOff;
  Sprite sliderTrack;
  Sprite sliderFill;
  Sprite sliderKnob;
  Sprite dropdownArrow;
  Sprite checkboxOn;
  Sprite checkboxOff;
  Sprite scrollTrack;
  Sprite scrollHandle;
  Sprite inputField;
  Sprite inputFieldFocused;
  Sprite slotCard;
  Sprite slotCardSelected;
  Sprite slotCardEmpty;
  Sprite badge;
  Sprite tab;
  Sprite tabSelected;
  Sprite highlightFrame;  // pad selection; the centre is empty
  Sprite logo;            // crest above the wordmark
  Sprite emblem;
  Sprite wordmark;
  std::string iconFolder;  // icons are iconFolder + "/" + name + ".svg", 64 x 64
};

// The icons every screen may name. Icon(name) builds the path.
inline constexpr std::string_view kIconNames[] = {
    "close",       "back",     "settings",  "play",     "pause",      "save",       "load",
    "share",       "sound_on", "sound_off", "music",    "gamepad",    "touch",      "vibration",
    "language",    "trophy",   "user",      "cloud",    "cloud_sync", "rewind",     "filter",
    "two_players", "online",   "lock",      "info",     "question",   "mail",       "news",
    "check",       "cross",    "trash",     "arrow_up", "arrow_down", "arrow_left", "arrow_right",
    "plus",        "minus",    "star",      "home",     "refresh",    "warning",    "link"};

struct Fonts {
  std::string bold;     // titles, buttons, headings
  std::string regular;  // body text
};

enum class TextRole { Title, Heading, Body, Button, ButtonOnAccent, Label, Caption, Small };

struct TextStyle {
  bool bold;   // Fonts::bold or Fonts::regular
  float size;  // reference units
  Color color;
  Color outline;       // drawn behind the glyphs when outlineWidth > 0
  float outlineWidth;  // reference units
  bool wrap;           // wrap to the rectangle's width; otherwise shrink to fit
  float minSize;       // shrink-to-fit stops here
};

// Sound ids that the app's audio player maps to clips; named as the effects table names them.
struct SoundIds {
  std::string_view select = "SELECT";  // a button press
  std::string_view cancel = "CANCEL";  // back, close, a negative answer
  std::string_view open = "OPEN";      // a dialog arrives
  std::string_view close = "CLOSE";    // a dialog leaves
  std::string_view pop = "POP";        // a toggle, a slider step, a tab
};

enum class ButtonKind { Primary, Secondary, Danger, Round };
enum class WidgetState { Normal, Pressed, Disabled, Selected };

class Theme {
 public:
  using Localizer = std::function<std::string(std::string_view key)>;

  // The app's theme: built once, read everywhere.
  static const Theme& Get();

  Palette colors;
  TypeScale type;
  Spacing space;
  Sprites sprites;
  Fonts fonts;
  SoundIds sounds;
  Vec2 referenceResolution{1136, 640};
  // Canvases follow the screen's height, so a layout keeps its type size from 4:3 to 21:9 and
  // only the room at the sides changes.
  float canvasMatchWidthOrHeight = 1;

  [[nodiscard]] TextStyle Style(TextRole role) const;
  [[nodiscard]] const StateSprites& Button(ButtonKind kind) const;
  [[nodiscard]] static const std::string& SpriteFor(const StateSprites& s, WidgetState state);
  [[nodiscard]] std::string Icon(std::string_view name) const;
  // The icon a control of this name shows unless told otherwise ("Resume" shows "play",
  // "Options" "settings"); "star" for names the table does not know.
  [[nodiscard]] static std::string_view IconForControl(std::string_view controlName);
  // Every sprite path the theme names, icons included; for checks that the art is all there.
  [[nodiscard]] std::vector<std::string> AllSpritePaths() const;

  // --- localisation hook
  // Turns a key such as "_PAUSE_TITLE" into the text to show. Until the app sets a localizer,
  // a key reads as itself.
  [[nodiscard]] static std::string Localize(std::string_view key);
  // Installs the localizer (none: back to keys) and raises LanguageChanged, so labels already on
  // screen read again.
  static void SetLocalizer(Localizer localizer);
  // Raised after the localizer or its language changes; listeners re-read their keys.
  static Signal<>& LanguageChanged();
  // For the app's localizer when only its table changed.
  static void NotifyLanguageChanged() { LanguageChanged().Raise(); }

  // --- sound hook
  // Controls ask for their sound by id; the app's audio decides whether and how it plays.
  using SoundPlayer = std::function<void(std::string_view soundId)>;
  static void SetSoundPlayer(SoundPlayer player);
  static void PlaySound(std::string_view soundId);

 private:
  Theme();
};

}  // namespace tw::engine
