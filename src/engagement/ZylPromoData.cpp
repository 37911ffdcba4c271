/*
 * Reads, prints and orders version numbers, and turns an image address into its local file name by
 * hashing.
 */
#include "engagement/ZylPromoData.h"

#include <charconv>
#include <cstdio>

namespace tw {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  VersionNumber version;
  size_t count = 0;
  for (size_t start = 0;;) {
    size_t dot = text.find('.', start);
    std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Turns down a fifth part and empty parts, as in "1..2" or "1.".
    if (count == version.parts_.size() || part.empty()) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    version.parts_[count++] = value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return version;
}

std::string VersionNumber::ToString() const {
  std::string out;
  for (int32_t part : parts_) {
    // The first -1 marks the end of the given parts.
    if (part < 0) break;
    if (!out.empty()) out += '.';
    out += std::to_string(part);
  }
  return out;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  // Compares part by part as numbers, so "1.10" comes after "1.9".
  return parts_ <=> other.parts_;
}

std::string PromoLocalFileName(std::string_view url) {
  uint32_t hash = 2166136261u;
  // Unsigned bytes keep the hash the same whether or not plain char is signed.
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 16777619u;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%X", hash);
  return text;
}

}  // namespace tw
