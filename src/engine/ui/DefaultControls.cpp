/*
 * Builds ready-made controls: each maker creates the objects, lays them out and hands the parts to
 * the component that drives them. Child, Panel and Label give every part a first size, which the
 * makers then replace where the layout needs it. Parts are connected before the starting value,
 * options or text are set, so they are in place when that content is applied. The makers return
 * the component, and its object() leads to the rect for placing it.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/Object.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tw::engine::controls {
namespace {

// Panels are rasterised at two pixels per unit, so their corners stay smooth on large screens.
constexpr float kPanelPixelsPerUnit = 2;

Object& Child(Object& parent, std::string name, Vec2 size) {
  Object& o = parent.AddChild(std::move(name));
  o.rect().sizeDelta = size;
  return o;
}

// The radius is in units, the sprite and its border in pixels. A radius of 10 gives 20-pixel
// corners and a border of 20, which two pixels per unit bring back to 10 units. The border must
// match the corner size, or slicing would stretch the curves.
Image& RoundedImage(Object& o, Color color, float radius) {
  auto& img = o.Add<Image>();
  int px = static_cast<int>(radius * kPanelPixelsPerUnit);
  img.SetSprite(Texture::RoundedRect(px));
  img.SetType(Image::Type::Sliced);
  img.border = {float(px), float(px), float(px), float(px)};
  img.pixelsPerUnit = kPanelPixelsPerUnit;
  img.SetColor(color);
  return img;
}

// Stretches over the parent less `inset` units on every side.
void Inset(Object& o, float inset) {
  o.rect().Fill();
  // On a stretched rect sizeDelta is added to the parent's size, so the inset counts twice: 8
  // makes it 16 units smaller each way, 8 on each side.
  o.rect().sizeDelta = {-2 * inset, -2 * inset};
}

}  // namespace

Canvas& MakeCanvas(Object& object, int sortingOrder) {
  auto& canvas = object.Add<Canvas>();
  canvas.sortingOrder = sortingOrder;
  // The scaler keeps its defaults: a 1136 x 640 reference, blended halfway between width and
  // height.
  object.Add<CanvasScaler>();
  return canvas;
}

Image& Panel(Object& parent, std::string name, Color color, float radius) {
  Object& o = Child(parent, std::move(name), {200, 120});
  return RoundedImage(o, color, radius);
}

Text& Label(Object& parent, std::string name, std::string_view text, float size, Color color) {
  // The box height follows the font size, so a 24-unit label is 38.4 high.
  Object& o = Child(parent, std::move(name), {300, size * 1.6f});
  auto& t = o.Add<Text>();
  t.SetFontSize(size);
  t.SetColor(color);
  t.SetText(text);
  return t;
}

Button& MakeButton(Object& parent, std::string name, std::string_view label, Color color) {
  Image& bg = Panel(parent, std::move(name), color, 10);
  Object& o = bg.object();
  o.rect().sizeDelta = {220, 60};
  auto& button = o.Add<Button>();
  // Label is given no text because it would set it through SetText; the caller's string goes in
  // through SetPlainText below.
  Text& t = Label(o, "Text", "", 24);
  Inset(t.object(), 8);
  t.SetAlignment(TextAnchor::MiddleCenter);
  t.SetWeight(FontWeight::Bold);
  t.SetWrap(false);
  // With wrapping off, a long label has to shrink to stay on one line, down to size 12 at the
  // least.
  t.SetBestFit(true, 12, 24);
  t.SetPlainText(label);
  return button;
}

Toggle& MakeToggle(Object& parent, std::string name, std::string_view label, bool on) {
  Object& o = Child(parent, std::move(name), {280, 44});
  o.Add<Image>().SetColor(Color::Clear());  // the whole row takes the tap
  Image& box = Panel(o, "Background", kField, 8);
  box.object().rect().Anchor({0, 0.5f}, {36, 36});
  Image& check = Panel(box.object(), "Checkmark", kAccent, 5);
  // The mark keeps 7 units clear on each side of the 36-unit box, which leaves it 22 wide.
  Inset(check.object(), 7);
  Text& t = Label(o, "Label", label, 22);
  t.object().rect().anchorMin = {0, 0};
  t.object().rect().anchorMax = {1, 1};
  // Being 48 narrower and moved 24 to the right, the label starts 48 units into the row, past the
  // box, and still ends at the row's right edge.
  t.object().rect().sizeDelta = {-48, 0};
  t.object().rect().anchoredPosition = {24, 0};
  t.SetAlignment(TextAnchor::MiddleLeft);
  auto& toggle = o.Add<Toggle>();
  toggle.SetTargetGraphic(&box);
  toggle.SetGraphic(&check);
  toggle.SetIsOnWithoutNotify(on);
  return toggle;
}

Slider& MakeSlider(Object& parent, std::string name, float value) {
  Object& o = Child(parent, std::move(name), {300, 40});
  // The clear image covers the full 40-unit height, so a touch need not hit the 10-unit track.
  o.Add<Image>().SetColor(Color::Clear());
  Image& track = Panel(o, "Background", kField, 5);
  track.object().rect().anchorMin = {0, 0.5f};
  track.object().rect().anchorMax = {1, 0.5f};
  track.object().rect().sizeDelta = {0, 10};
  // The area is narrower than the row by one handle width, 14 units at each end. A handle centred
  // on either end of it therefore stays inside the row.
  Object& area = Child(o, "Handle Slide Area", {-28, 0});
  area.rect().anchorMin = {0, 0};
  area.rect().anchorMax = {1, 1};
  Object& fillArea = Child(o, "Fill Area", {-28, 10});
  fillArea.rect().anchorMin = {0, 0.5f};
  fillArea.rect().anchorMax = {1, 0.5f};
  Image& fill = Panel(fillArea, "Fill", kAccent, 5);
  // Together with the shift of -7, the extra 14 units all go to the left: the fill starts 14 units
  // before its left anchor, which makes up for the fill area's margin, and its right edge stays on
  // the right anchor.
  fill.object().rect().sizeDelta = {14, 0};
  fill.object().rect().anchoredPosition = {-7, 0};
  Image& handle = Panel(area, "Handle", Color::White(), 14);
  // Stretched over the 40-unit height, -12 leaves 28, so the handle is as high as it is wide and
  // its radius of 14 makes it a circle.
  handle.object().rect().sizeDelta = {28, -12};
  auto& slider = o.Add<Slider>();
  slider.fillRect = &fill.object();
  slider.handleRect = &handle.object();
  slider.handleArea = &area;
  slider.SetTargetGraphic(&handle);
  slider.SetValueWithoutNotify(value);
  return slider;
}

Dropdown& MakeDropdown(Object& parent, std::string name, std::vector<std::string> options) {
  Image& bg = Panel(parent, std::move(name), kField, 10);
  Object& o = bg.object();
  o.rect().sizeDelta = {300, 52};
  Text& caption = Label(o, "Label", "", 22);
  caption.object().rect().Fill();
  // In the default width of 300 the caption runs from 16 to 260, which leaves 40 units on the
  // right for the arrow.
  caption.object().rect().sizeDelta = {-56, 0};
  caption.object().rect().anchoredPosition = {-12, 0};
  caption.SetAlignment(TextAnchor::MiddleLeft);
  caption.SetWrap(false);
  caption.SetBestFit(true, 12, 22);
  Object& arrow = Child(o, "Arrow", {20, 20});
  arrow.rect().Anchor({1, 0.5f}, {20, 20}, {-16, 0});
  arrow.Add<Mesh>().SetGeometry({{{-7, 4}, kText, {}}, {{7, 4}, kText, {}}, {{0, -5}, kText, {}}},
                                {0, 1, 2});
  auto& dropdown = o.Add<Dropdown>();
  dropdown.captionText = &caption;
  dropdown.SetOptions(std::move(options));
  return dropdown;
}

ScrollRect& MakeScrollView(Object& parent, std::string name, Object** contentOut) {
  Image& bg = Panel(parent, std::move(name), kField, 10);
  Object& o = bg.object();
  o.rect().sizeDelta = {320, 240};
  o.Add<RectMask>();
  Object& content = Child(o, "Content", {0, 0});
  content.rect().anchorMin = {0, 1};
  content.rect().anchorMax = {1, 1};
  // The content hangs from the top edge and takes the view's width. With the pivot at its top left
  // corner, extra height from the layout extends downwards and the first row stays in place.
  content.rect().pivot = {0, 1};
  auto& layout = content.Add<VerticalLayout>();
  layout.padding = {8, 8, 8, 8};
  layout.spacing = 6;
  layout.childControlWidth = true;
  layout.fitHeight = true;
  auto& scroll = o.Add<ScrollRect>();
  scroll.content = &content;
  // Callers that do not need the content object may pass null.
  if (contentOut) *contentOut = &content;
  return scroll;
}

InputField& MakeInputField(Object& parent, std::string name, std::string_view placeholder) {
  Image& bg = Panel(parent, std::move(name), kField, 10);
  Object& o = bg.object();
  o.rect().sizeDelta = {320, 52};
  Text& hint = Label(o, "Placeholder", "", 22, {140, 148, 160, 255});
  Inset(hint.object(), 0);
  // This replaces the size that Inset has just set and keeps only its stretching: no inset in
  // height, 14 units at each side.
  hint.object().rect().sizeDelta = {-28, 0};
  hint.SetAlignment(TextAnchor::MiddleLeft);
  hint.SetWrap(false);
  hint.SetPlainText(placeholder);
  Text& text = Label(o, "Text", "", 22);
  text.object().rect().Fill();
  // The same rect and alignment as the hint, so typed text appears exactly where the hint stood.
  text.object().rect().sizeDelta = {-28, 0};
  text.SetAlignment(TextAnchor::MiddleLeft);
  text.SetWrap(false);
  auto& field = o.Add<InputField>();
  field.textComponent = &text;
  field.placeholder = &hint.object();
  field.SetText("");
  return field;
}

}  // namespace tw::engine::controls
