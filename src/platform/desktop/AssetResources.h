// Packaged resources read from a folder: $TW_ASSETS when set, else the "assets" folder beside the
// folder of the executable (build/bin/../assets). Any thread may call it.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/Resources.h"

namespace tw::platform::desktop {

Result<std::filesystem::path> FindAssetsFolder(
    const std::optional<std::filesystem::path>& override);

class AssetResources final : public Resources {
 public:
  explicit AssetResources(std::filesystem::path root) : root_(std::move(root)) {}

  Result<std::string> Resolve(std::string_view path) const override;
  Result<std::vector<uint8_t>> Read(std::string_view path) const override;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace tw::platform::desktop
