// The packaged, read-only resources, addressed by relative path such as "Configs/LOCALIZATION"
// or "Textures/logo". Any thread may call it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace tw::platform {

// Tried in this order when a path names no file as given: callers leave the extension out.
inline constexpr std::array<std::string_view, 8> kResourceExtensions = {
    "", ".json", ".txt", ".svg", ".png", ".csv", ".wav", ".ogg"};

class Resources {
 public:
  virtual ~Resources() = default;

  // The path of the file that `path` names, relative to the resource root, with the extension
  // that was found. Fails for a missing resource and for a path that leaves the root.
  virtual Result<std::string> Resolve(std::string_view path) const = 0;
  virtual Result<std::vector<uint8_t>> Read(std::string_view path) const = 0;
  bool Exists(std::string_view path) const { return Resolve(path).ok(); }
};

// Refuses empty and absolute paths, ".." components, backslashes and control characters.
Status CheckResourcePath(std::string_view path);

}  // namespace tw::platform
