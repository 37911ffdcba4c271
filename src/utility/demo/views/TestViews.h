// The demonstration screens' templates under "Templates/UI/Panels/" and "Templates/UI/Popups/",
// and the pool templates "UI/ui_1" and "Particle/fx_1". Main thread only.
#pragma once

#include <string>
#include <vector>

namespace Utility {

void RegisterTestTemplates();
[[nodiscard]] std::vector<std::string> TestTemplatePaths();

}  // namespace Utility
