// The grid cross-promotion client's data: the ads of the metadata document, their images, the
// launch button's settings and the version numbers that select a promotion set. Plain values;
// main thread only.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

// Two to four dot-separated non-negative integers, such as "1.2" or "2.0.1.7". A part that is
// not given orders before 0, so "1.2" comes before "1.2.0".
class VersionNumber {
 public:
  [[nodiscard]] static std::optional<VersionNumber> Parse(std::string_view text);
  [[nodiscard]] std::string ToString() const;
  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const = default;

 private:
  std::array<int32_t, 4> parts_{-1, -1, -1, -1};
};

// The file name of a downloaded image in the local folder: a 32-bit FNV-1a hash of its address
// in upper-case hexadecimal, without leading zeros. Stable across runs and builds.
[[nodiscard]] std::string PromoLocalFileName(std::string_view url);

struct ZylPromoTexture {
  ZylPromoTexture() = default;
  ZylPromoTexture(std::string url, engine::Vec2 resolution)
      : URL(std::move(url)), Resolution(resolution), LocalFileName(PromoLocalFileName(URL)) {}

  std::string URL;
  engine::Vec2 Resolution;  // width and height in pixels
  std::string LocalFileName;
};

struct ZylPromoAd {
  std::string Name;
  ZylPromoTexture IconTexture;
  ZylPromoTexture FullScreenTexture;
  std::string StoreURL;
};

struct ZylPromoIconConfig {
  std::string FirstAd;
};

struct ZylPromoMetaData {
  bool IsSystemEnabled = false;
  std::optional<std::string> PressToPlayString;
  ZylPromoIconConfig launchButtonMeta;
  std::vector<ZylPromoAd> allAds;
};

}  // namespace tw
