// GIF decoding with giflib, PNG and JPEG with SDL_image. Any thread may call it.
#pragma once

#include "platform/ImageCodec.h"

namespace tw::platform::desktop {

class DesktopImageCodec final : public ImageCodec {
 public:
  [[nodiscard]] Result<std::vector<AnimationFrame>> DecodeGif(
      std::span<const uint8_t> bytes, const GifLimits& limits) const override;
  [[nodiscard]] Result<std::vector<uint8_t>> EncodePng(const Picture& picture) const override;
  [[nodiscard]] Result<Picture> DecodePng(std::span<const uint8_t> bytes,
                                          int maxSide) const override;
  [[nodiscard]] Result<Picture> DecodePngOrJpeg(std::span<const uint8_t> bytes,
                                                int maxSide) const override;
};

}  // namespace tw::platform::desktop
