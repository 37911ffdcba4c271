/*
 * Reads a whole file into a string if its size is within a limit, and puts a server address into a
 * text.
 */
#include "services/PromoFiles.h"

#include <fstream>
#include <sstream>

namespace Services {

std::optional<std::string> ReadPromoFile(const std::filesystem::path& path,
                                         std::uintmax_t maxBytes) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithOrigin(std::string text, const std::string& origin) {
  // The search resumes behind the inserted text, so an origin that itself contained "{origin}"
  // could not loop for ever.
  for (size_t at = text.find("{origin}"); at != std::string::npos;
       at = text.find("{origin}", at + origin.size()))
    text.replace(at, 8, origin);
  return text;
}

}  // namespace Services
