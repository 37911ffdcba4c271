/*
 * Writes a string to the text components under a label object and reads back the first one found,
 * with inactive children included both ways; a null label is accepted.
 */
#include "frame/DialogText.h"

#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"

namespace tw {

void ShowText(engine::Object* label, const std::string& text) {
  if (!label) return;
  std::vector<engine::Text*> texts;
  label->GetAllInChildren(texts, /*includeInactive=*/true);
  for (engine::Text* t : texts) {
    // Where a LocalizedText sits on the same object, the string goes through it instead of
    // straight to the text.
    if (auto* localized = t->object().Get<engine::LocalizedText>())
      localized->SetPlain(text);
    else
      t->SetPlainText(text);
  }
}

std::string ShownText(const engine::Object* label) {
  if (!label) return {};
  if (auto* t = label->GetInChildren<engine::Text>(/*includeInactive=*/true)) return t->text();
  return {};
}

}  // namespace tw
