// One decoded image shared by every loader that shows it, counted by its holders and keyed by the
// resource path it was decoded from. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/draw/Texture.h"

namespace tw {

struct ExternalTexture {
  std::shared_ptr<engine::Texture> texture;
  std::string path;
  int32_t refCount = 0;
};

}  // namespace tw
