// Screenshot: writes what the renderer last presented to a PNG file. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Result.h"

namespace tw::engine {

class Renderer;

[[nodiscard]] platform::Status SavePng(const Renderer& renderer, const std::string& path);
// Encodes `height` rows of `width` 24-bit RGB pixels, top row first, as a PNG file.
[[nodiscard]] platform::Status SaveRgb24Png(std::span<const uint8_t> rgb, int width, int height,
                                            const std::string& path);

}  // namespace tw::engine
