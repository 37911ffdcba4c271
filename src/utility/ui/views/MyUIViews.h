// The screen framework's packaged templates: the three stock popups under
// "Templates/UI/Popups/", the waiting indicator and the toast under "Templates/UI/Specials/",
// and the demonstration screens with their pool templates. Registering twice is harmless.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/theme/Layout.h"

namespace Utility {

void RegisterMyUITemplates();
// Every template path that RegisterMyUITemplates registers, for the check of all templates.
[[nodiscard]] std::vector<std::string> MyUITemplatePaths();

// A themed push button that the screen finds by name and wires in its enter step. Its label is its
// first child, "Text".
template <class ButtonType>
tw::engine::layout::Node ScreenButton(
    std::string name, const std::string& labelKey,
    tw::engine::ButtonKind kind = tw::engine::ButtonKind::Primary);

}  // namespace Utility

#include "utility/ui/views/ScreenButton.inl"
