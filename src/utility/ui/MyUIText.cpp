/*
 * Sends text through the label's LocalizedText when it has one, otherwise straight to the label,
 * and looks up a label on an object's first child.
 */
#include "utility/ui/MyUIText.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/theme/LocalizedText.h"

namespace Utility {

void SetShownText(tw::engine::Text* text, std::string_view shown) {
  if (!text) return;
  if (auto* localized = text->object().Get<tw::engine::LocalizedText>())
    localized->SetPlain(std::string(shown));
  else
    text->SetPlainText(shown);
}

// A null result can go straight to SetShownText, which ignores it.
tw::engine::Text* FirstChildLabel(const tw::engine::Object* object) {
  if (!object || object->childCount() == 0) return nullptr;
  return object->child(0)->Get<tw::engine::Text>();
}

}  // namespace Utility
