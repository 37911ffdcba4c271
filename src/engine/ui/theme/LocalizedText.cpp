/*
 * Writes either a translated key or plain outside text into a set of text widgets. Both setters, a
 * new target and enabling all run Apply, so setters and targets may come in any order; while
 * enabled, a language change runs it too.
 */
#include "engine/ui/theme/LocalizedText.h"

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine {

void LocalizedText::AddTarget(Text& text) {
  targets_.emplace_back(&text);
  Apply();
}

void LocalizedText::SetKey(std::string key) {
  key_ = std::move(key);
  isKey_ = true;
  Apply();
}

void LocalizedText::SetPlain(std::string text) {
  plain_ = std::move(text);
  isKey_ = false;
  Apply();
}

void LocalizedText::Apply() {
  const std::string shown = isKey_ ? Theme::Localize(key_) : plain_;
  for (auto& t : targets_) {
    // An empty reference is skipped but stays in the list.
    if (!t) continue;
    if (isKey_)
      t->SetText(shown);  // translations may carry colour and size tags
    else
      t->SetPlainText(shown);
  }
}

void LocalizedText::OnEnable() {
  // The language may have changed while no listener was attached.
  Apply();
  listener_ = Theme::LanguageChanged().Add(Bind(this, &LocalizedText::Apply));
}

void LocalizedText::OnDisable() {
  if (listener_) Theme::LanguageChanged().Remove(listener_);
  listener_ = 0;
}

namespace {
LocalizedText* FindLabel(Object& object) {
  // The object's own label wins, then its child named Label, then one found deeper down.
  if (auto* l = object.Get<LocalizedText>()) return l;
  if (Object* label = object.Find("Label"))
    if (auto* l = label->Get<LocalizedText>()) return l;
  return object.GetInChildren<LocalizedText>(true);
}
}  // namespace

void SetLabelKey(Object& object, std::string key) {
  if (auto* l = FindLabel(object)) l->SetKey(std::move(key));
}

void SetLabelText(Object& object, std::string text) {
  if (auto* l = FindLabel(object)) l->SetPlain(std::move(text));
}

}  // namespace tw::engine
