// Puts a text the factory was given (already localized) on a label of a template, and reads it
// back. A label may be drawn twice (the title and its shadow), so every text under the object
// gets it, and a later language change leaves it alone. Main thread only.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace tw {

void ShowText(engine::Object* label, const std::string& text);
// The text the label shows now; empty without a label.
[[nodiscard]] std::string ShownText(const engine::Object* label);

}  // namespace tw
