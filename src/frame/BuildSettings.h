// The settings of a build that are not game configuration: hosts, resolvers, ping targets, service
// identifiers and keys, read from the embedded build configuration. Every host is a setting, and
// as shipped each one is loopback or ".invalid". Values are never logged. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class BuildSettings {
 public:
  // The text of `key`; empty when the key is missing (logged once).
  [[nodiscard]] static std::string Get(std::string_view key);
  // The text of `key` split at `separator`, empty pieces dropped.
  [[nodiscard]] static std::vector<std::string> GetList(std::string_view key, char separator = ',');
  // Reads ConfigString::value again, after it was replaced.
  static void Reload();
};

}  // namespace tw
