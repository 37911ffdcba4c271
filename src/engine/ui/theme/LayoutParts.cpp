/*
 * Measures themed text and builds the text, sprite and placement pieces of a layout. Measuring
 * strips tags from the text, asks the font at a whole pixel size and scales the answer back, so
 * results stay in the caller's units. Building adds components to a given object or to a new child
 * of it. No state is kept between calls.
 */
#include "engine/ui/theme/LayoutParts.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/theme/LocalizedText.h"
#include "engine/ui/theme/StackLayout.h"

namespace tw::engine::layout::parts {

namespace {

// Tags take no room on screen.
std::string StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // An unclosed '<' drops the rest of the text, while a '>' outside a tag is kept.
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  return out;
}

FontWeight Weight(bool bold) { return bold ? FontWeight::Bold : FontWeight::Regular; }

// At least 1, since Measure and LineHeight divide by this value.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

float Measure(std::string_view plain, float size, bool bold) {
  if (plain.empty()) return 0;
  float w = font::Measure(plain, PixelSize(size), Weight(bold)).x;
  // Without the typeface nothing is drawn, but layouts still need a sensible width.
  if (w <= 0) w = 0.56f * size * static_cast<float>(plain.size());
  // The font was asked at the rounded size, so the result is scaled back: size 20.4 is measured at
  // 20, and a width of 100 becomes 102.
  return w * size / static_cast<float>(PixelSize(size));
}

std::shared_ptr<Texture> Load(const std::string& path) {
  return path.empty() ? nullptr : Texture::Load(path);
}

}  // namespace

float LineWidth(std::string_view text, float size, bool bold) {
  return Measure(StripTags(text), size, bold);
}

float LineHeight(float size, bool bold) {
  float h = font::LineHeight(PixelSize(size), Weight(bold));
  if (h <= 0) h = 1.21f * size;
  return h * size / static_cast<float>(PixelSize(size));
}

// Breaks greedily: a word joins the line while the joined text fits. With words 40 wide, spaces 10
// and a width of 100, three words measure 40, 90, then 140, so the third opens a second line and
// the result is two line heights.
float WrappedHeight(std::string_view text, float size, bool bold, float width) {
  const std::string plain = StripTags(text);
  int lines = 0;
  size_t start = 0;
  // Paragraph by paragraph, then word by word, as the text widget breaks lines.
  while (start <= plain.size()) {
    // The loop also runs when start equals the length, so empty text counts as one line and a
    // trailing newline adds an empty one.
    size_t end = plain.find('\n', start);
    if (end == std::string::npos) end = plain.size();
    std::string_view para(plain.data() + start, end - start);
    std::string line;
    int paraLines = 1;
    size_t w = 0;
    while (w < para.size()) {
      size_t next = para.find(' ', w);
      if (next == std::string_view::npos) next = para.size();
      std::string word(para.substr(w, next - w));
      std::string candidate = line;
      if (!candidate.empty()) candidate += ' ';
      candidate += word;
      // The first word of a line is taken even when it is wider than the box, so a long word is
      // neither split nor preceded by an empty line.
      if (!line.empty() && Measure(candidate, size, bold) > width) {
        ++paraLines;
        line = word;
      } else {
        line = candidate;
      }
      w = next + 1;
    }
    lines += paraLines;
    start = end + 1;
  }
  return static_cast<float>(std::max(lines, 1)) * LineHeight(size, bold);
}

float KeyWidth(std::string_view key, const TextStyle& style) {
  return LineWidth(Theme::Localize(key), style.size, style.bold);
}

Object& AddChild(Object& parent, std::string name, Vec2 size) {
  Object& o = parent.AddChild(std::move(name));
  o.rect().Anchor({0.5f, 0.5f}, size);
  return o;
}

void PinAt(Object& object, Vec2 at, Vec2 size, Vec2 offset) {
  object.rect().Anchor(at, size, offset);
  if (!object.Get<FreePlacement>()) object.Add<FreePlacement>();
}

void FillParent(Object& object, float inset) {
  RectTransform& r = object.rect();
  r.Fill();
  // sizeDelta is relative to the parent's size here: an inset of 8 takes 16 off each dimension.
  r.sizeDelta = {-2 * inset, -2 * inset};
  if (!object.Get<FreePlacement>()) object.Add<FreePlacement>();
}

Text& AddText(Object& object, std::string key, const TextStyle& style, TextAnchor alignment) {
  Text& text = object.Add<Text>();
  text.SetWeight(Weight(style.bold));
  text.SetFontSize(style.size);
  text.SetColor(style.color);
  text.SetAlignment(alignment);
  text.SetWrap(style.wrap);
  // A longer translation shrinks rather than spills out of its box.
  text.SetBestFit(true, style.minSize, style.size);
  text.raycastTarget = false;
  // SetKey has no target to write to yet; AddTarget then fills the text, so it is translated
  // before this returns.
  auto& localized = object.Add<LocalizedText>();
  localized.SetKey(std::move(key));
  localized.AddTarget(text);
  return text;
}

Text& AddTextChild(Object& parent, std::string name, std::string key, const TextStyle& style,
                   TextAnchor alignment, Vec2 size) {
  Object& o = AddChild(parent, std::move(name), size);
  return AddText(o, std::move(key), style, alignment);
}

engine::Image& AddSprite(Object& object, const std::string& path, SliceBorder border) {
  engine::Image& image = object.Add<engine::Image>();
  image.SetSprite(path);
  image.pixelsPerUnit = 1;
  const bool sliced = border.left > 0 || border.top > 0 || border.right > 0 || border.bottom > 0;
  if (sliced) {
    image.border = {border.left, border.top, border.right, border.bottom};
    image.SetType(engine::Image::Type::Sliced);
  }
  return image;
}

engine::Image& AddSprite(Object& object, const Sprite& sprite) {
  return AddSprite(object, sprite.path, sprite.border);
}

void UseStateSprites(Object& object, const StateSprites& s) {
  UseStateSprites(object, {s.normal, s.border}, {s.pressed, s.border}, {s.selected, s.border},
                  {s.disabled, s.border});
}

void UseStateSprites(Object& object, const Sprite& normal, const Sprite& pressed,
                     const Sprite& selected, const Sprite& disabled) {
  engine::Image* image = object.Get<engine::Image>();
  if (!image) image = &AddSprite(object, normal);
  auto* selectable = object.Get<Selectable>();
  // Without a selectable the object keeps just the image, so the selectable has to be added before
  // this call.
  if (!selectable) return;
  // Swap, not tint: the art draws each state. Set before the target, whose first state would
  // otherwise be shown as a tint that a sprite swap never clears.
  selectable->transition = Selectable::Transition::SpriteSwap;
  image->SetStateTint(Color::White());
  selectable->SetTargetGraphic(image);
  // Hovering with the mouse keeps the normal art: on a phone there is no hover.
  selectable->sprites.highlighted = Load(normal.path);
  // Only the paths of these states are read, so they share the border already on the image.
  selectable->sprites.pressed = Load(pressed.path);
  selectable->sprites.selected = Load(selected.path);
  selectable->sprites.disabled = Load(disabled.path);
}

}  // namespace tw::engine::layout::parts
