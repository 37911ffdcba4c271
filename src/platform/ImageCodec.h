// Picture formats the app reads and writes itself: animated GIFs in, lossless PNG out and in,
// downloaded PNG or JPEG pictures in.
// Pixels are RGBA, R in the lowest byte, rows top first. Any thread may call it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Result.h"

namespace tw::platform {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgba;
};

struct AnimationFrame {
  Picture picture;
  float delay = 0;  // seconds
};

// What a GIF may ask for; a larger one is refused before its pixels are allocated.
struct GifLimits {
  int maxSide = 1024;
  int maxFrames = 300;
  uint64_t maxTotalPixels = uint64_t{24} << 20;  // width x height x frames
};

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // Every frame composed onto the logical screen as it is shown. A GIF with no frame, a damaged
  // or truncated one, or one beyond the limits is an error.
  [[nodiscard]] virtual Result<std::vector<AnimationFrame>> DecodeGif(
      std::span<const uint8_t> bytes, const GifLimits& limits) const = 0;
  [[nodiscard]] virtual Result<std::vector<uint8_t>> EncodePng(const Picture& picture) const = 0;
  [[nodiscard]] virtual Result<Picture> DecodePng(std::span<const uint8_t> bytes,
                                                  int maxSide) const = 0;
  // A PNG or a JPEG, told apart by their signatures; anything else is an error.
  [[nodiscard]] virtual Result<Picture> DecodePngOrJpeg(std::span<const uint8_t> bytes,
                                                        int maxSide) const = 0;
};

}  // namespace tw::platform
