/*
 * Edits one line of text held as code points in `codes_`, with `text_` as the UTF-8 copy that
 * listeners and the Text component receive. Typed characters and deletions change `codes_` and
 * `caret_`, then pass through Edited, which rebuilds `text_`, refreshes the display and raises
 * onValueChanged; caret keys only move the caret. `caret_` counts code points and stays between 0
 * and the length, so it can index `codes_` directly.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tw::engine {

void InputField::SetContentType(ContentType type) { type_ = type; }

bool InputField::Accepts(char32_t c) const {
  // U+FFFD is Unicode's replacement character; it is refused before the validator is asked, so no
  // validator can let it in.
  if (c == U'\uFFFD') return false;
  if (validator) return validator(c);
  auto ascii = [&](char lo, char hi) { return c >= char32_t(lo) && c <= char32_t(hi); };
  switch (type_) {
    case ContentType::Alphanumeric:
      return ascii('a', 'z') || ascii('A', 'Z') || ascii('0', '9');
    case ContentType::IntegerNumber:
      // A minus is accepted only with the caret at the front and no minus there already: before
      // "12" it gives "-12", after the 1 it is refused.
      return ascii('0', '9') || (c == U'-' && caret_ == 0 && (codes_.empty() || codes_[0] != U'-'));
    case ContentType::Standard:
      return c >= 0x20 && c != 0x7F;
  }
  return false;
}

void InputField::SetText(std::string_view text) {
  std::u32string codes = richtext::DecodeUtf8(richtext::SanitizeUtf8(text));
  // Control characters, line breaks among them, are dropped, but neither the validator nor the
  // content type is asked about text set from code.
  std::erase_if(codes, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  if (characterLimit > 0 && codes.size() > static_cast<size_t>(characterLimit))
    codes.resize(characterLimit);
  // Unchanged text raises nothing, so a listener that sets the same text again does not start a
  // loop.
  if (codes == codes_) return;
  codes_ = std::move(codes);
  caret_ = std::min(caret_, static_cast<int>(codes_.size()));
  Edited();
}

void InputField::Edited() {
  text_ = richtext::EncodeUtf8(codes_);
  Refresh();
  onValueChanged.Raise(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->SetPlainText(text_);
  if (Object* p = placeholder.get()) p->SetActive(codes_.empty());
  PlaceCaret();
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void InputField::PlaceCaret() {
  Text* t = textComponent.get();
  if (!t) return;
  // Made on first use as a child of the text's object and anchored at its left edge, halfway up,
  // so that the x set below counts from where the text's rectangle starts.
  if (!caretObject_) {
    Object& caret = t->object().AddChild("Caret");
    caret.rect().anchorMin = caret.rect().anchorMax = caret.rect().pivot = {0, 0.5f};
    caret.Add<Image>().raycastTarget = false;
    caretObject_ = &caret;
  }
  Object& caret = *caretObject_;
  caret.SetActive(focused_);
  if (!focused_) return;
  float s = t->object().rect().unitScale > 0 ? t->object().rect().unitScale : 1;
  // The text before the caret is measured at its pixel size, then turned back into units: size 20
  // at scale 1.5 is measured at 30 px, and a width of 46 px puts the caret at 46 / 1.5, about 30.7
  // units.
  int px = std::max(1, static_cast<int>(std::lround(t->fontSize() * s)));
  std::string before = richtext::EncodeUtf8(std::u32string_view(codes_).substr(0, caret_));
  float x = font::Measure(before, px, FontWeight::Regular).x / s;
  Vec2 pos{std::round(x * s) / s, 0};
  // At least 2 units and at least 2 pixels wide: at scale 0.5 it takes 4 units to cover 2 pixels.
  Vec2 size{std::max(2.f, 2 / s), t->fontSize() * 1.2f};
  // LateUpdate comes here again and again while the field is focused; leaving when nothing moved
  // avoids marking the runtime dirty each time.
  if (caret.rect().anchoredPosition == pos && caret.rect().sizeDelta == size) return;
  caret.rect().anchoredPosition = pos;
  caret.rect().sizeDelta = size;
  if (auto* img = caret.Get<Image>()) img->SetColor(t->color());
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  if (auto* es = EventSystem::current(); es && es->selected() != &object())
    es->SetSelected(&object());
  if (focused_) return;
  focused_ = true;
  caret_ = static_cast<int>(codes_.size());
  Refresh();
}

void InputField::Unfocus() {
  if (!focused_) return;
  // Cleared before the signal is raised, so a listener that calls Unfocus again returns at once.
  focused_ = false;
  Refresh();
  onEndEdit.Raise(text_);
}

bool InputField::HandleText(const TextEvent& event) {
  if (!focused_) return false;
  std::u32string typed = richtext::DecodeUtf8(richtext::SanitizeUtf8(event.text));
  bool changed = false;
  for (char32_t c : typed) {
    // Tested for each character, so a long text event fills the field up to the limit and the rest
    // is dropped.
    if (characterLimit > 0 && codes_.size() >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(c)) continue;
    codes_.insert(codes_.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  if (changed) Edited();
  return true;
}

bool InputField::HandleKey(const KeyEvent& event) {
  if (!focused_) return false;
  if (!event.down) return true;
  int n = static_cast<int>(codes_.size());
  switch (event.key) {
    case Key::Backspace:
      if (caret_ > 0) {
        codes_.erase(codes_.begin() + --caret_);
        Edited();
      }
      return true;
    case Key::Delete:
      if (caret_ < n) {
        codes_.erase(codes_.begin() + caret_);
        Edited();
      }
      return true;
    case Key::Left:
      caret_ = std::max(0, caret_ - 1);
      PlaceCaret();
      return true;
    case Key::Right:
      caret_ = std::min(n, caret_ + 1);
      PlaceCaret();
      return true;
    case Key::Home:
      caret_ = 0;
      PlaceCaret();
      return true;
    case Key::End:
      caret_ = n;
      PlaceCaret();
      return true;
    case Key::Enter: {
      // Copied first, because an onEndEdit listener may change the text during Unfocus; onSubmit
      // still gets what stood there when Enter was pressed.
      std::string submitted = text_;
      Unfocus();
      onSubmit.Raise(submitted);
      return true;
    }
    case Key::Escape:
      Unfocus();
      return true;
    default:
      // Letters typed arrive as text events; other keys (Up, Down, Tab) move on.
      return event.key == Key::Space || (event.key >= Key::Z && event.key <= Key::E);
  }
}

void InputField::OnPointerClick(PointerEventData&) { Focus(); }

void InputField::OnSubmit() {
  if (!focused_) Focus();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  Unfocus();
}

void InputField::OnDisable() {
  Unfocus();
  Selectable::OnDisable();
}

void InputField::LateUpdate() {
  // The canvas scale can change under a focused field (a window resize): keep the caret on.
  if (focused_) PlaceCaret();
}

}  // namespace tw::engine
