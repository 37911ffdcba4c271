// Whole-file writes that survive a crash or a full disk: the target holds either its old bytes
// or the new ones, never a mix; and the few other file steps that saves need. Each is one
// operation of the fault seam (platform/FaultInjection.h). Any thread may call them (for different
// targets).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tw::platform {

// Writes a temporary file beside `target`, syncs it, renames it over the target and syncs the
// folder. On failure the temporary file is removed and the target is left untouched.
Status WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes);
Status WriteFileAtomic(const std::filesystem::path& target, std::string_view text);

// Reads a whole file; refuses one larger than `maxBytes` before allocating.
Result<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                           uint64_t maxBytes = uint64_t{1} << 30);

// Gives the file `source` the second name `target`, which must not exist yet: an existing target
// is never replaced. The new name is synced to disk.
Status LinkFile(const std::filesystem::path& source, const std::filesystem::path& target);
// Removes a file; one that is already gone is no failure.
Status RemoveFile(const std::filesystem::path& path);

}  // namespace tw::platform
