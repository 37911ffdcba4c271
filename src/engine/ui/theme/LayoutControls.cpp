// The control helpers: buttons, settings rows, text fields, save slots and scroll lists.
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/theme/ControlFace.h"
#include "engine/ui/theme/DropdownSkin.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/LayoutParts.h"
#include "engine/ui/theme/LocalizedText.h"
#include "engine/ui/theme/ScrollIndicator.h"
#include "engine/ui/theme/SelectionFrame.h"
#include "engine/ui/theme/StackLayout.h"

namespace tw::engine::layout {

using namespace parts;

namespace {

// Fetched again on use, so sprites and sizes read inside a build lambda come from the theme as it
// is when the node is built, not when the helper was called.
const Theme& T() { return Theme::Get(); }

// The widest a node can be inside a panel at its maximum width: a 900 panel with 40 of padding
// leaves 820. Helpers that measure text cap their preferred width here, so a long translation
// cannot ask for more than the column has.
float ContentMaxWidth() { return T().space.panelMaxWidth - 2 * T().space.padding; }

// These are plain functions without arguments so they can be added to onClick directly. Value
// events pass an argument, so those go through a small lambda that drops it.
void PlaySelect() { Theme::PlaySound(Theme::Get().sounds.select); }
void PlayCancel() { Theme::PlaySound(Theme::Get().sounds.cancel); }
void PlayPop() { Theme::PlaySound(Theme::Get().sounds.pop); }

// A button object with the kind's sprites, its sound, its handler and a face.
engine::Button& MakeButtonObject(Object& o, const StateSprites& sprites, ButtonLook look,
                                 std::function<void()> onClick, bool cancelSound = false) {
  auto& button = o.Add<engine::Button>();
  UseStateSprites(o, sprites);
  // The button makes exactly one of the two sounds, and does so even when no handler was given. An
  // empty std::function is not added, since calling one throws.
  button.onClick.Add(cancelSound ? PlayCancel : PlaySelect);
  if (onClick) button.onClick.Add(std::move(onClick));
  if (!look.interactable) button.SetInteractable(false);
  return button;
}

// The selection ring around controls whose art has no selected sprite, shown however they were
// selected: by the pad, the keyboard or a press.
void AddSelectionFrame(Object& control, ControlFace& face) {
  face.SetSelectionFrame(MakeSelectionFrame(control));
}

// A settings row: a background strip, the label on the left, the control pinned on the right.
Object& MakeRowObject(Object& parent, const std::string& name, const std::string& labelKey,
                      Vec2 size) {
  const Theme& t = T();
  Object& row = AddChild(parent, name, size);
  AddSprite(row, t.sprites.row);
  Object& label = row.AddChild("Label");
  // The label ends 4 short of its share of the row and the control from ControlWidth starts 16
  // past it. In a 620 row with a share of 0.5, the label runs from 24 to 306 and the control from
  // 326 to 604. Change these numbers together with ControlWidth and the -16 that pins the
  // controls.
  PinAt(label, {0, 0.5f}, {size.x * t.space.rowLabelShare - 28, size.y - 12}, {24, 0});
  AddText(label, labelKey, t.Style(TextRole::Label), TextAnchor::MiddleLeft);
  return row;
}

// A toggle drawn as `off`, with an "On" face drawn as `on` over it while it is on.
engine::Toggle& AddTwoFacedToggle(Object& control, const Sprite& off, const Sprite& on, bool isOn) {
  auto& toggle = control.Add<engine::Toggle>();
  // The off image stays on for good and takes the taps; the on face only covers it.
  toggle.SetTargetGraphic(&AddSprite(control, off));
  Object& onFace = control.AddChild("On");
  FillParent(onFace);
  auto& onImage = AddSprite(onFace, on);
  onImage.raycastTarget = false;
  toggle.SetGraphic(&onImage);
  // Set without notifying, and before the callers add their listeners, so building a control that
  // starts on neither plays a sound nor calls the owner.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

// A settings row, stretched across its column: the label on the left, the control on the right.
Node StretchedRow(Node::BuildFn build) {
  // 620 is only the preferred width. Stretch makes a column hand the row its own width instead,
  // which is why the builders work from `size` and not from this number.
  Node node(std::move(build), {620, T().space.rowHeight});
  node.Stretch();
  return node;
}

// The control's width in a row `rowWidth` wide.
float ControlWidth(float rowWidth) { return rowWidth * (1 - T().space.rowLabelShare) - 32; }

}  // namespace

namespace detail {

// Measures the label now to settle the preferred width, then lays out label and icon when built.
// The lambda copies what it uses, because the node is built after this call has returned and the
// reference parameters may be gone by then.
Node MakeButton(const std::string& name, const std::string& labelKey, const std::string& icon,
                ButtonLook look, const std::function<void()>& onClick) {
  const Theme& t = T();
  const TextStyle style =
      t.Style(look.kind == ButtonKind::Primary ? TextRole::ButtonOnAccent : TextRole::Button);
  // The icon's width includes the 10 gap before the text. Without an icon it is 0, so the same
  // sums below centre the label alone.
  const float iconW = icon.empty() ? 0 : t.space.iconSmall + 10;
  const float textW = KeyWidth(labelKey, style);
  // A 200 text with a 32 icon asks for 200 + 42 + 80 = 322. Short labels are raised to the theme's
  // minimum, and the content width wins over both because min is applied last.
  const float w =
      std::min(std::max(t.space.buttonMinWidth, textW + iconW + 2 * 40), ContentMaxWidth());
  return Node(
      [=](Object& parent, Vec2 size) -> Object& {
        Object& o = AddChild(parent, name, size);
        MakeButtonObject(o, T().Button(look.kind), look, onClick);
        auto& face = o.Add<ControlFace>();
        // Both offsets are measured from the button's middle: content rests 4 above it and sits 1
        // below it when pressed, a drop of 5 that follows the art.
        face.restOffset = 4;
        face.pressedOffset = -1;
        // Label and icon travel together, centred as one block on the button's face.
        const float box = size.x - 2 * 30;
        // The node may be built narrower than preferred, so the text counts for no more than the
        // room left. At 322 wide, box is 262 and left is -(42 + 200) / 2 = -121: the icon is
        // centred at -105 and the label at 21, so the block runs from -121 to 121.
        const float shownText = std::min(textW, box - iconW);
        const float left = -(iconW + shownText) / 2;
        Object& label = o.AddChild("Label");
        // The label's box gets the whole remaining room, not just the measured text width. The
        // text is centred in it, so its middle stays where the block needs it.
        PinAt(label, {0.5f, 0.5f}, {box - iconW, size.y - 34},
              {left + iconW + shownText / 2, face.restOffset});
        Text& text = AddText(label, labelKey, style, TextAnchor::MiddleCenter);
        face.AddContent(label, &text);
        if (!icon.empty()) {
          Object& pic = o.AddChild("Icon");
          const float s = T().space.iconSmall;
          PinAt(pic, {0.5f, 0.5f}, {s, s}, {left + s / 2, face.restOffset});
          auto& image = AddSprite(pic, T().Icon(icon));
          // A picture that took raycasts would sit in front of the button's own image, so it is
          // left out of hit testing here and in the other helpers.
          image.raycastTarget = false;
          face.AddContent(pic, &image);
        }
        if (look.pinnedState) face.Pin(look.pinnedState);
        return o;
      },
      {w, t.space.buttonHeight});
}

// The icon goes in the upper part and the label in the lower, both placed by shares of the height
// so that they move apart as the tile grows.
Node MakeIconButton(const std::string& name, const std::string& labelKey, const std::string& icon,
                    ButtonLook look, const std::function<void()>& onClick) {
  const Theme& t = T();
  const TextStyle style =
      t.Style(look.kind == ButtonKind::Primary ? TextRole::ButtonOnAccent : TextRole::Button);
  return Node(
      [=](Object& parent, Vec2 size) -> Object& {
        Object& o = AddChild(parent, name, size);
        MakeButtonObject(o, T().Button(look.kind), look, onClick);
        auto& face = o.Add<ControlFace>();
        face.restOffset = 4;
        face.pressedOffset = -1;
        // At the default 150 height this is 63, just under the cap of 64. The icon is then centred
        // 26.5 above the middle and the label 33.5 below it, which leaves 11.5 between them.
        const float iconSize = std::min(64.f, size.y * 0.42f);
        Object& pic = o.AddChild("Icon");
        PinAt(pic, {0.5f, 0.5f}, {iconSize, iconSize}, {0, face.restOffset + size.y * 0.15f});
        auto& image = AddSprite(pic, T().Icon(icon));
        image.raycastTarget = false;
        face.AddContent(pic, &image);
        Object& label = o.AddChild("Label");
        PinAt(label, {0.5f, 0.5f}, {size.x - 28, 34}, {0, face.restOffset - size.y * 0.25f});
        // Keeps the colour chosen for the button's kind but replaces the size, because the label
        // has a fixed box 34 high under the icon.
        TextStyle small = style;
        small.size = T().type.caption + 3;
        Text& text = AddText(label, labelKey, small, TextAnchor::MiddleCenter);
        face.AddContent(label, &text);
        if (look.pinnedState) face.Pin(look.pinnedState);
        return o;
      },
      {176, 150});
}

Node MakeRoundButton(const std::string& name, const std::string& icon, ButtonLook look,
                     const std::function<void()>& onClick) {
  const float s = T().space.iconButtonSize;
  return Node(
      [=](Object& parent, Vec2 size) -> Object& {
        Object& o = AddChild(parent, name, size);
        // The round art is used whatever look.kind says; from the look, only interactable and
        // pinnedState have an effect here.
        MakeButtonObject(o, T().sprites.buttonRound, look, onClick);
        auto& face = o.Add<ControlFace>();
        // The round art's face sits 3/96 above its middle, and drops 5/96 when pressed.
        face.restOffset = size.y * 3 / 96;
        // Scaled with the button, unlike the fixed offsets of the rectangular ones, because the
        // round art is drawn at whatever size the theme asks for. A 64 button rests at 2 and goes
        // to about -1.3.
        face.pressedOffset = -size.y * 2 / 96;
        Object& pic = o.AddChild("Icon");
        const float is = size.x * 0.48f;
        PinAt(pic, {0.5f, 0.5f}, {is, is}, {0, face.restOffset});
        auto& image = AddSprite(pic, T().Icon(icon));
        image.raycastTarget = false;
        face.AddContent(pic, &image);
        if (look.pinnedState) face.Pin(look.pinnedState);
        return o;
      },
      {s, s});
}

Node MakeCloseButton(const std::function<void()>& onClick) {
  const float s = T().space.closeButtonSize;
  // The size passed in is ignored: the button keeps the theme's size read when the helper was
  // called. It is pinned to the corner, outside the flow of the panel's children.
  return Node(
      [=](Object& parent, Vec2) -> Object& {
        Object& o = parent.AddChild("Close");
        // Over the panel's corner, half outside it, as a game's close button sits.
        PinAt(o, {1, 1}, {s, s}, {s * 0.3f, s * 0.3f});
        // The last argument swaps the select sound for the cancel sound, as this button leaves the
        // dialog.
        MakeButtonObject(o, T().sprites.buttonRound, {ButtonKind::Round}, onClick, true);
        auto& face = o.Add<ControlFace>();
        face.restOffset = s * 3 / 96;
        face.pressedOffset = -s * 2 / 96;
        Object& pic = o.AddChild("Icon");
        PinAt(pic, {0.5f, 0.5f}, {s * 0.46f, s * 0.46f}, {0, face.restOffset});
        auto& image = AddSprite(pic, T().Icon("close"));
        image.raycastTarget = false;
        face.AddContent(pic, &image);
        return o;
      },
      {s, s}, Placement::TopRight);
}

Node MakeToggleRow(const std::string& name, const std::string& labelKey, bool on,
                   const std::function<void(bool)>& onChanged) {
  return StretchedRow([=](Object& parent, Vec2 size) -> Object& {
    const Theme& t = T();
    Object& row = MakeRowObject(parent, name, labelKey, size);
    Object& control = row.AddChild("Toggle");
    PinAt(control, {1, 0.5f}, t.space.toggleSize, {-16, 0});
    auto& toggle = AddTwoFacedToggle(control, t.sprites.toggleOff, t.sprites.toggleOn, on);
    toggle.onValueChanged.Add([](bool) { PlayPop(); });
    if (onChanged) toggle.onValueChanged.Add(onChanged);
    // The face has no content registered here; it is added only to carry the selection frame. The
    // slider, check row and tabs do the same.
    AddSelectionFrame(control, control.Add<ControlFace>());
    return row;
  });
}

Node MakeSliderRow(const std::string& name, const std::string& labelKey, float value, float min,
                   float max, const std::function<void(float)>& onChanged) {
  return StretchedRow([=](Object& parent, Vec2 size) -> Object& {
    const Theme& t = T();
    Object& row = MakeRowObject(parent, name, labelKey, size);
    const float knob = t.space.sliderKnob;
    const float w = ControlWidth(size.x);
    Object& control = row.AddChild("Slider");
    PinAt(control, {1, 0.5f}, {w, knob}, {-16, 0});
    auto& slider = control.Add<engine::Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    // The value's place in the range, used to put fill and knob right from the start: 30 between
    // 20 and 120 gives 0.1. A value outside the range is clamped to an end, and an empty or
    // reversed range gives 0 instead of dividing by zero.
    const float tval = max > min ? std::clamp((value - min) / (max - min), 0.f, 1.f) : 0.f;

    Object& track = control.AddChild("Track");
    track.rect().anchorMin = {0, 0.5f};
    track.rect().anchorMax = {1, 0.5f};
    track.rect().sizeDelta = {0, t.space.sliderHeight};
    AddSprite(track, t.sprites.sliderTrack);  // takes the taps along the whole track

    // The fill and the knob run between the knob's half-widths, so both ends stay inside.
    Object& fillArea = control.AddChild("FillArea");
    fillArea.rect().anchorMin = {0, 0.5f};
    fillArea.rect().anchorMax = {1, 0.5f};
    // Narrower than the control by one knob, half on each side. With a 278 control and a 48 knob,
    // the area is 230 wide and starts at 24, so at the minimum the knob's left edge sits exactly
    // on the control's.
    fillArea.rect().sizeDelta = {-knob, t.space.sliderHeight};
    Object& fill = fillArea.AddChild("Fill");
    fill.rect().anchorMin = {0, 0};
    fill.rect().anchorMax = {tval, 1};
    // With the pivot on the right edge, the extra half knob of width below grows to the left only.
    // The fill therefore starts at the control's edge and ends under the knob's centre: at 0.5 in
    // the example above it is 115 + 24 = 139 wide, and the knob is centred at 139.
    fill.rect().pivot = {1, 0.5f};
    fill.rect().sizeDelta = {knob / 2, 0};
    AddSprite(fill, t.sprites.sliderFill).raycastTarget = false;

    Object& handleArea = control.AddChild("HandleArea");
    handleArea.rect().anchorMin = {0, 0};
    handleArea.rect().anchorMax = {1, 1};
    handleArea.rect().sizeDelta = {-knob, 0};
    Object& handle = handleArea.AddChild("Knob");
    // As the slider places it: a column at the value's point, as tall as the handle area.
    handle.rect().anchorMin = {tval, 0};
    handle.rect().anchorMax = {tval, 1};
    // The anchors have no horizontal span, so this is the knob's full width; vertically they span
    // the area and 0 adds nothing.
    handle.rect().sizeDelta = {knob, 0};
    auto& knobImage = AddSprite(handle, t.sprites.sliderKnob);

    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.handleArea = &handleArea;
    slider.SetTargetGraphic(&knobImage);
    // The range and the rects are assigned before the value, and the listeners added after it.
    // Keep that order, so the value is read against the right range and setting up stays silent.
    slider.SetValueWithoutNotify(value);
    slider.onValueChanged.Add([](float) { PlayPop(); });
    if (onChanged) slider.onValueChanged.Add(onChanged);
    AddSelectionFrame(control, control.Add<ControlFace>());
    return row;
  });
}

Node MakeDropdownRow(const std::string& name, const std::string& labelKey,
                     const std::vector<std::string>& optionKeys, int selected,
                     const std::function<void(int)>& onChanged) {
  return StretchedRow([=](Object& parent, Vec2 size) -> Object& {
    const Theme& t = T();
    Object& row = MakeRowObject(parent, name, labelKey, size);
    Object& control = row.AddChild("Dropdown");
    PinAt(control, {1, 0.5f}, {ControlWidth(size.x), t.space.inputHeight}, {-16, 0});
    auto& dropdown = control.Add<engine::Dropdown>();
    control.Add<DropdownSkin>();
    // The focused art already shows that the drop-down is selected, so this row gets no selection
    // frame.
    UseStateSprites(control, t.sprites.inputField, t.sprites.inputFieldFocused,
                    t.sprites.inputFieldFocused, t.sprites.inputField);
    Object& caption = control.AddChild("Label");
    caption.rect().Fill();
    // Insets the caption by 22 on the left and 56 on the right: the width shrinks by 78 and the
    // centre moves 17 to the left. The right inset clears the arrow, which is 32 wide and 18 from
    // the edge.
    caption.rect().sizeDelta = {-(22 + 56), 0};
    caption.rect().anchoredPosition = {-(56 - 22) / 2.f, 0};
    caption.Add<FreePlacement>();
    auto& text = caption.Add<engine::Text>();
    const TextStyle style = t.Style(TextRole::Label);
    // Styled by hand instead of through AddText, which would attach a LocalizedText with a key.
    // The drop-down writes the chosen option into this text itself.
    text.SetWeight(FontWeight::Bold);
    text.SetFontSize(style.size);
    text.SetColor(t.colors.accent);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetWrap(false);
    text.SetBestFit(true, style.minSize, style.size);
    text.raycastTarget = false;
    dropdown.captionText = &text;
    Object& arrow = control.AddChild("Arrow");
    PinAt(arrow, {1, 0.5f}, {32, 32}, {-18, 0});
    AddSprite(arrow, t.sprites.dropdownArrow).raycastTarget = false;
    std::vector<std::string> shown;
    shown.reserve(optionKeys.size());
    // The order of the keys is kept, so the index the owner receives is also the index into
    // optionKeys.
    for (auto& k : optionKeys) shown.push_back(Theme::Localize(k));
    dropdown.SetOptions(std::move(shown));
    dropdown.itemHeight = 52;
    // The options must be in before this, since the index refers to them.
    dropdown.SetValueWithoutNotify(selected);
    dropdown.onValueChanged.Add([](int) { PlayPop(); });
    if (onChanged) dropdown.onValueChanged.Add(onChanged);
    return row;
  });
}

Node MakeCheckRow(const std::string& name, const std::string& labelKey, bool on,
                  const std::function<void(bool)>& onChanged) {
  const Theme& th = T();
  const TextStyle style = th.Style(TextRole::Body);
  const float box = th.space.checkboxSize;
  const float textW = KeyWidth(labelKey, style);
  // Box, gap of 16, text and 8 to spare: a 44 box with a 300 text gives 368. A longer text is
  // capped, then wraps, and the height function below makes room for it.
  const float w = std::min(box + 16 + textW + 8, ContentMaxWidth());
  Node node(
      [=](Object& parent, Vec2 size) -> Object& {
        const Theme& t = T();
        Object& row = AddChild(parent, name, size);
        // The whole row takes the tap, as a label beside a box should.
        auto& hit = row.Add<engine::Image>();
        // Invisible but still hit by raycasts, which is what makes the label and the gap respond
        // as well as the box.
        hit.SetColor(Color::Clear());
        auto& toggle = row.Add<engine::Toggle>();
        // The toggle has no face of its own to tint or swap; only the check mark shows its state.
        toggle.transition = Selectable::Transition::None;
        Object& boxObject = row.AddChild("Box");
        PinAt(boxObject, {0, 0.5f}, {box, box}, {0, 0});
        auto& off = AddSprite(boxObject, t.sprites.checkboxOff);
        off.raycastTarget = false;
        Object& check = boxObject.AddChild("Check");
        FillParent(check);
        auto& onImage = AddSprite(check, t.sprites.checkboxOn);
        onImage.raycastTarget = false;
        toggle.SetGraphic(&onImage);
        toggle.SetIsOnWithoutNotify(on);
        Object& label = row.AddChild("Label");
        PinAt(label, {0, 0.5f}, {size.x - box - 16, size.y}, {box + 16, 0});
        AddText(label, labelKey, style, TextAnchor::MiddleLeft);
        toggle.onValueChanged.Add([](bool) { PlayPop(); });
        if (onChanged) toggle.onValueChanged.Add(onChanged);
        // The face sits on the row, beside the toggle that gets selected, while the frame is drawn
        // round the box alone.
        AddSelectionFrame(boxObject, row.Add<ControlFace>());
        return row;
      },
      {w, std::max(box + 8, LineHeight(style.size, style.bold) + 8)});
  node.HeightFromWidth([=](float width) {
    // The width left for the text must match the label's box in the builder, or the row comes out
    // too low or too high. With a 44 box, a 360 row leaves 300; if the text then takes 60, the row
    // is 68 high, and a single short line never goes below 52.
    return std::max(
        box + 8,
        WrappedHeight(Theme::Localize(labelKey), style.size, style.bold, width - box - 16) + 8);
  });
  return node;
}

Node MakeTabs(const std::string& name, const std::vector<std::string>& labelKeys, int selected,
              const std::function<void(int)>& onSelected) {
  const Theme& th = T();
  const TextStyle style = th.Style(TextRole::Label);
  std::vector<float> widths;
  float total = 0;
  for (auto& k : labelKeys) {
    // Tabs are as wide as their own labels need, with 56 of room around the text and never under
    // 150 before shrinking.
    widths.push_back(std::max(150.f, KeyWidth(k, style) + 56));
    total += widths.back();
  }
  // Adds the gaps between tabs, so the 6 must equal the stack's spacing below: three tabs have two
  // gaps, 12. The max keeps an empty list from wrapping the unsigned count below zero.
  total += 6 * static_cast<float>(std::max<size_t>(1, labelKeys.size()) - 1);
  return Node(
      [=](Object& parent, Vec2 size) -> Object& {
        const Theme& t = T();
        Object& strip = AddChild(parent, name, size);
        auto& stack = strip.Add<StackLayout>(false);
        stack.spacing = 6;
        stack.childAlignment = TextAnchor::LowerCenter;
        auto& group = strip.Add<ToggleGroup>();
        // Tabs that are too wide for the strip are narrowed by one common factor, which keeps
        // their proportions. It never exceeds 1: in a wider strip they keep their size and are
        // centred.
        const float shrink = total > size.x ? size.x / total : 1.f;
        for (size_t i = 0; i < labelKeys.size(); ++i) {
          Object& tab = AddChild(strip, "Tab" + std::to_string(i), {widths[i] * shrink, size.y});
          // If `selected` matches no index, no tab starts on.
          auto& toggle = AddTwoFacedToggle(tab, t.sprites.tab, t.sprites.tabSelected,
                                           static_cast<int>(i) == selected);
          toggle.transition = Selectable::Transition::None;
          toggle.SetGroup(&group);
          Object& label = tab.AddChild("Label");
          PinAt(label, {0.5f, 0.5f}, {widths[i] * shrink - 24, size.y - 16}, {0, 0});
          AddText(label, labelKeys[i], style, TextAnchor::MiddleCenter);
          const int index = static_cast<int>(i);
          toggle.onValueChanged.Add([index, onSelected](bool on) {
            // Switching tabs changes two toggles, the one going off and the one coming on.
            // Ignoring the first gives one sound and one call to the owner per switch.
            if (!on) return;
            PlayPop();
            if (onSelected) onSelected(index);
          });
          AddSelectionFrame(tab, tab.Add<ControlFace>());
        }
        return strip;
      },
      {std::min(total, ContentMaxWidth()), 56});
}

Node MakeInputBox(const std::string& name, const std::string& placeholderKey,
                  const std::function<void(const std::string&)>& onChanged) {
  Node node(
      [=](Object& parent, Vec2 size) -> Object& {
        const Theme& t = T();
        Object& o = AddChild(parent, name, size);
        auto& field = o.Add<engine::InputField>();
        UseStateSprites(o, t.sprites.inputField, t.sprites.inputFieldFocused,
                        t.sprites.inputFieldFocused, t.sprites.inputField);
        // The left border of the sprite serves as the inset on both sides, so the text stays clear
        // of the frame drawn in the art.
        const float inset = t.sprites.inputField.border.left;
        // Placeholder and typed text get identical areas, so the text starts exactly where the
        // placeholder did. Capturing by reference is fine here because the lambda is used only
        // during this build.
        auto textArea = [&](const char* what) -> Object& {
          Object& a = o.AddChild(what);
          a.rect().Fill();
          a.rect().sizeDelta = {-2 * inset, -16};
          a.Add<FreePlacement>();
          return a;
        };
        Object& placeholder = textArea("Placeholder");
        TextStyle dim = t.Style(TextRole::Body);
        dim.color = t.colors.textDim;
        dim.wrap = false;
        AddText(placeholder, placeholderKey, dim, TextAnchor::MiddleLeft);
        Object& entry = textArea("Text");
        // Holds what the player types, not a localisation key, so it is a bare Text instead of one
        // made by AddText.
        auto& text = entry.Add<engine::Text>();
        text.SetFontSize(t.type.body);
        text.SetColor(t.colors.text);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetWrap(false);
        text.richText = false;  // what the player types shows as typed
        text.raycastTarget = false;
        field.textComponent = &text;
        field.placeholder = &placeholder;
        // The InputBox without an owner passes nullptr, which arrives here as an empty function.
        if (onChanged) field.onValueChanged.Add(onChanged);
        return o;
      },
      {520, T().space.inputHeight});
  node.Stretch();
  return node;
}

Node MakeSlotCard(const std::string& name, const std::string& titleKey, const std::string& detail,
                  bool empty, const std::function<void()>& onClick) {
  Node node(
      [=](Object& parent, Vec2 size) -> Object& {
        const Theme& t = T();
        const Sprites& s = t.sprites;
        Object& o = AddChild(parent, name, size);
        o.Add<engine::Button>();
        // An empty slot swaps its art, icon and text colours but remains a working button, so its
        // handler is called like that of a filled one.
        UseStateSprites(o, empty ? s.slotCardEmpty : s.slotCard, s.slotCardSelected,
                        s.slotCardSelected, s.slotCardEmpty);
        auto& button = *o.Get<engine::Button>();
        button.onClick.Add(PlaySelect);
        if (onClick) button.onClick.Add(onClick);
        Object& pic = o.AddChild("Icon");
        PinAt(pic, {0, 0.5f}, {56, 56}, {36, 2});
        auto& icon = AddSprite(pic, t.Icon(empty ? "plus" : "save"));
        icon.raycastTarget = false;
        // The icon's left margin, its width and a gap of 20, so 112. On a 560 card this leaves 560
        // - 112 - 28 = 420 for both lines of text.
        const float textLeft = 36 + 56 + 20;
        Object& title = o.AddChild("Title");
        PinAt(title, {0, 0.5f}, {size.x - textLeft - 28, 38}, {textLeft, 17});
        TextStyle ts = t.Style(TextRole::Label);
        if (empty) ts.color = t.colors.textDim;
        AddText(title, titleKey, ts, TextAnchor::MiddleLeft);
        Object& line = o.AddChild("Detail");
        PinAt(line, {0, 0.5f}, {size.x - textLeft - 28, 30}, {textLeft, -16});
        TextStyle cs = t.Style(TextRole::Caption);
        cs.wrap = false;
        cs.color = empty ? t.colors.textDim : t.colors.highlight;
        AddText(line, {}, cs, TextAnchor::MiddleLeft);
        // The detail is finished text, such as a date, so it must not be looked up as a key. The
        // line is made with an empty key and then given the text as it is; this relies on AddText
        // having attached a LocalizedText.
        line.Get<LocalizedText>()->SetPlain(detail);
        return o;
      },
      {560, T().space.slotCardHeight});
  node.Stretch();
  return node;
}

}  // namespace detail

Node InputBox(const std::string& name, const std::string& placeholderKey) {
  return detail::MakeInputBox(name, placeholderKey, nullptr);
}

// The lambda keeps copies of the row nodes, so the caller's vector need not outlive this call. The
// rows themselves are built under the content object when the list is.
Node ScrollList(const std::string& name, float height, const std::vector<Node>& rows) {
  Node node(
      [name, rows](Object& parent, Vec2 size) -> Object& {
        const Theme& t = T();
        const float bar = t.space.scrollbarWidth;
        Object& o = AddChild(parent, name, size);
        AddSprite(o, t.sprites.panelInset);
        auto& scroll = o.Add<ScrollRect>();
        scroll.horizontal = false;

        Object& viewport = o.AddChild("Viewport");
        viewport.rect().Fill();
        // Leaves 12 on the left, and on the right 12 of margin, the bar and a gap of 8. With a 12
        // bar the width shrinks by 44 and the centre moves 10 to the left, giving insets of 12 and
        // 32.
        viewport.rect().sizeDelta = {-(12 + 12 + bar + 8), -16};
        viewport.rect().anchoredPosition = {-(bar + 8) / 2, 0};
        viewport.Add<FreePlacement>();
        viewport.Add<RectMask>();
        // Must take off the same amount as the viewport's sizeDelta, or stretched rows would be
        // clipped or fall short.
        const float rowW = size.x - (12 + 12 + bar + 8);

        Object& content = viewport.AddChild("Content");
        RectTransform& cr = content.rect();
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        // Anchored and pivoted at the top edge, so the content grows downwards and its first row
        // stays at the top.
        cr.pivot = {0.5f, 1};
        auto& stack = content.Add<StackLayout>(true);
        stack.spacing = 12;
        stack.padding = {0, 0, 4, 4};
        stack.childAlignment = TextAnchor::UpperCenter;
        stack.fitHeight = true;
        // Starts with the stack's padding of 4 above and 4 below. Every row adds its height and a
        // gap, and the last gap is taken off afterwards: two rows of 90 give 8 + 102 + 102 - 12 =
        // 200.
        float h = 8;
        for (auto& r : rows) {
          // The width is settled before the height is asked for, because a row with wrapping text
          // gets taller as it narrows.
          const float w = r.stretchesWidth() ? rowW : std::min(r.preferred().x, rowW);
          const float rh = r.HeightFor(w);
          r.Build(content, {w, rh});
          h += rh + 12;
        }
        // Without rows the sum would be 8 - 12 = -4, so it is held at 0. The zero width means as
        // wide as the viewport.
        cr.sizeDelta = {0, std::max(0.f, h - 12)};
        scroll.content = &content;
        scroll.viewport = &viewport;

        Object& track = o.AddChild("Scrollbar");
        PinAt(track, {1, 0.5f}, {bar, size.y - 28}, {-12, 0});
        // Neither track nor thumb takes raycasts, so the bar shows the position but cannot be
        // grabbed.
        AddSprite(track, t.sprites.scrollTrack).raycastTarget = false;
        Object& thumb = track.AddChild("Thumb");
        AddSprite(thumb, t.sprites.scrollHandle).raycastTarget = false;
        auto& indicator = track.Add<ScrollIndicator>();
        indicator.scroll = &scroll;
        indicator.thumb = &thumb;
        return o;
      },
      {620, height});
  node.Stretch();
  return node;
}

// The path repeats the names given in ScrollList, so renaming either object there breaks this
// lookup. Pass the list object itself, not the panel that holds it.
Object* ScrollContent(Object& list) { return list.Find("Viewport/Content"); }

}  // namespace tw::engine::layout
