// The main menu left alone: its video, its logo and its buttons, as a returning player sees them
// after the logo intro. The App itself runs in this process on the software renderer.
#pragma once

#include <optional>

namespace tw::bench {

// Whole-process CPU over `seconds` of the idle main menu at the app's own pace, in percent of one
// core.
[[nodiscard]] std::optional<double> MeasureMenuIdleCpuPercent(double seconds);

}  // namespace tw::bench
