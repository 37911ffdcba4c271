// Writes a whole file beside its target, syncs it and renames it into place, so that a reader
// sees either the old file or the new one. Any thread may call it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Services {

// Empty on success, else why the file could not be written. `mode` is the new file's
// permission bits.
[[nodiscard]] std::string WriteFileAtomically(const std::filesystem::path& target,
                                              std::string_view bytes, unsigned mode = 0644);

// The whole file, or nothing when it cannot be read or is longer than `maxBytes`.
[[nodiscard]] bool ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                 std::string& out);

}  // namespace Services
