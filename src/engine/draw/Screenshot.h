// Screenshot: writes what the renderer last presented to a PNG file. Main thread only.
#pragma once

#include <string>

#include "platform/Result.h"

namespace tw::engine {

class Renderer;

[[nodiscard]] platform::Status SavePng(const Renderer& renderer, const std::string& path);

}  // namespace tw::engine
