// The cross-promotion router and its animated GIFs, made on first start into DATA/content/promo/
// so that a tester can replace them. The pictures are drawn here from plain shapes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Services {

struct PromoGif {
  std::string id;    // also the file name, without ".gif"
  std::string name;  // shown under the animation
  int width = 0;
  int height = 0;
};

// The promoted apps of the default router, in order.
[[nodiscard]] const std::vector<PromoGif>& DefaultPromoGifs();
// The GIF of one of them; empty when the id is unknown.
[[nodiscard]] std::vector<std::uint8_t> DrawPromoGif(const std::string& id);
// Writes the router and every GIF that is missing. Empty on success, else why not.
[[nodiscard]] std::string WriteMissingPromo(const std::filesystem::path& folder);

}  // namespace Services
