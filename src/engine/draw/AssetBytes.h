// Reads the bytes of a packaged resource by relative path ("Textures/UI/panel.svg"). The host
// installs the device's resource reader at start-up; until then, and in tests, files are read from
// $TW_ASSETS. A missing resource is logged once per path and yields none. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tw::platform {
class Resources;
}

namespace tw::engine {

// `resources` must outlive every later call; none goes back to reading $TW_ASSETS.
void SetAssetResources(const platform::Resources* resources);

// `logMissing` false: a resource that is optional (a font shipped to override the system's).
[[nodiscard]] std::optional<std::vector<uint8_t>> AssetBytes(std::string_view path,
                                                             bool logMissing = true);

// Logs a drawing problem once per distinct text, so a missing file does not flood the log.
void LogDrawProblemOnce(std::string_view text);

}  // namespace tw::engine
