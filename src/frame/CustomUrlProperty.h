// A link that a build may override: its name, whether the override is on, and the address.
#pragma once

#include <string>

namespace tw {

struct CustomUrlProperty {
  explicit CustomUrlProperty(std::string urlName = {}) : UrlName(std::move(urlName)) {}
  std::string UrlName;
  bool UseCustomUrl = false;
  std::string Url;
};

}  // namespace tw
