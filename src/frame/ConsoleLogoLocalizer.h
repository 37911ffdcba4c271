// Shows the console's logo for the player's country: the first region whose country code matches
// the device's (case aside) names the image, else the default logo. It hands the path to the
// MyImageLoader on its object. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tw {

class ConsoleLogoLocalizer : public engine::Component {
 public:
  static constexpr const char* kDefaultLogo = "Textures/logo_vantabox";

  struct Region {
    std::string countryCode;
    std::string dataPath;
  };
  std::vector<Region> region;

  // The logo for a country code.
  [[nodiscard]] std::string PathFor(std::string country) const;

 protected:
  void Start() override;
};

}  // namespace tw
