// Reading the promotion documents and pictures that lie in DATA/content/ for the routes that
// serve them. Request threads call it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Services {

// The whole file; nothing when it is missing, unreadable or larger than `maxBytes`.
[[nodiscard]] std::optional<std::string> ReadPromoFile(const std::filesystem::path& path,
                                                       std::uintmax_t maxBytes);
// `text` with every "{origin}" replaced by `origin`.
[[nodiscard]] std::string WithOrigin(std::string text, const std::string& origin);

}  // namespace Services
