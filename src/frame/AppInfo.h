// What the program knows of itself: its version and, from the build configuration, its product
// name and store identifier. Main thread only.
#pragma once

#include <string>

namespace tw {

class AppInfo {
 public:
  // The version text, such as "1.0.0".
  [[nodiscard]] static std::string Version();
  [[nodiscard]] static std::string ProductName();
  [[nodiscard]] static std::string Identifier();
};

}  // namespace tw
