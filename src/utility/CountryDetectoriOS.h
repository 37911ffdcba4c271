// The other platform's country bridge, which this build never asks: it knows no country.
// Any thread may call it.
#pragma once

#include <string>

namespace Utility {

class CountryDetectoriOS {
 public:
  [[nodiscard]] static std::string GetCountryCode() { return {}; }
};

}  // namespace Utility
