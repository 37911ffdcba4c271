// Writes a text the code decides (a message, a count) into a label of the screen framework, so
// that a label built with a string-table key keeps it when its object is shown again or the
// language changes. Main thread only.
#pragma once

#include <string_view>

#include "engine/ui/Text.h"

namespace Utility {

void SetShownText(tw::engine::Text* text, std::string_view shown);
// The text label on the object's first child, as a stock popup's button carries it.
[[nodiscard]] tw::engine::Text* FirstChildLabel(const tw::engine::Object* object);

}  // namespace Utility
