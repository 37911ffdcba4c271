// The build configuration document as it was embedded into the program at build time (the file
// named by the CMake variable TW_BUILD_CONFIG). Main thread only.
#pragma once

#include <string>

namespace tw {

struct ConfigString {
  // The document's text; the build fills it, and tests may put another document in its place.
  static std::string value;
  // The document exactly as the build embedded it.
  static const std::string& Embedded();
};

}  // namespace tw
