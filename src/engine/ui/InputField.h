// InputField: one line of text entry. Tapping it (or submitting while selected) gives it focus;
// typed text arrives as TextEvents, editing keys as KeyEvents; Enter submits. A validation hook
// decides which characters are accepted, and `characterLimit` caps the length in characters.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Selectable.h"

namespace tw::engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType { Standard, Alphanumeric, IntegerNumber };

  Ref<Text> textComponent;
  Ref<Object> placeholder;  // shown while the text is empty
  int characterLimit = 0;   // 0: no limit
  void SetContentType(ContentType type);
  // Decides per character (a Unicode code point) whether it may be typed; overrides the type.
  std::function<bool(char32_t)> validator;

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  [[nodiscard]] bool isFocused() const { return focused_; }
  void Focus();
  void Unfocus();
  // Caret position in code points.
  [[nodiscard]] int caret() const { return caret_; }

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onSubmit;
  Signal<const std::string&> onEndEdit;

  // Returns true when the event was used.
  bool HandleText(const TextEvent& event);
  bool HandleKey(const KeyEvent& event);

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;
  void OnDeselect() override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  [[nodiscard]] bool Accepts(char32_t c) const;
  void Refresh();
  void PlaceCaret();
  void Edited();
  Ref<Object> caretObject_;
  std::string text_;
  std::u32string codes_;
  int caret_ = 0;
  bool focused_ = false;
  ContentType type_ = ContentType::Standard;
};

}  // namespace tw::engine
