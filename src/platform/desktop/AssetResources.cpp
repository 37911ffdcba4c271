/*
 * Finds the assets folder and reads resources from it by extensionless path. Read goes through
 * Resolve, which checks the path and tries the known extensions in order, so the first existing
 * file wins.
 */
#include "platform/desktop/AssetResources.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "platform/AtomicFile.h"

namespace tw::platform::desktop {
namespace {
// The largest packaged file is a cartridge image of a few MiB.
constexpr uint64_t kMaxResourceBytes = 256 << 20;
}  // namespace

Result<std::filesystem::path> FindAssetsFolder(
    const std::optional<std::filesystem::path>& override) {
  if (override) return *override;
  // An empty variable counts as unset.
  if (const char* env = std::getenv("TW_ASSETS"); env && env[0] != '\0')
    return std::filesystem::path(env);
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return Fail(fmt::format("cannot find the executable: {}", error.message()));
  // Two steps up from the executable: /x/build/bin/app gives /x/build/assets.
  return exe.parent_path().parent_path() / "assets";
}

Result<std::string> AssetResources::Resolve(std::string_view path) const {
  if (Status valid = CheckResourcePath(path); !valid) return Fail(valid.error());
  for (std::string_view extension : kResourceExtensions) {
    std::string candidate = fmt::format("{}{}", path, extension);
    std::error_code error;
    // With the error code a missing or unreachable candidate is just false, not an exception, and
    // the next extension is tried.
    if (std::filesystem::is_regular_file(root_ / candidate, error)) return candidate;
  }
  return Fail(fmt::format("no resource \"{}\" in {}", path, root_.string()));
}

Result<std::vector<uint8_t>> AssetResources::Read(std::string_view path) const {
  auto found = Resolve(path);
  if (!found) return Fail(found.error());
  return ReadWholeFile(root_ / *found, kMaxResourceBytes);
}

}  // namespace tw::platform::desktop
