// The promoted apps' GIFs, decoded within the bounds the promotion manager sets, the PNG frames
// it caches and reads back, and the grid's pictures. A decoded frame written as PNG reads back
// pixel for pixel.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/desktop/DesktopImageCodec.h"

namespace {

using namespace tw::platform;

void Check(bool condition) {
  if (!condition) std::abort();
}

// As the promotion manager decodes: at most 512 pixels a side, 240 frames, 8 Mi pixels in all.
constexpr GifLimits kLimits{512, 240, uint64_t{8} << 20};

void CheckPicture(const Picture& picture) {
  Check(picture.width > 0 && picture.height > 0);
  Check(picture.width <= kLimits.maxSide && picture.height <= kLimits.maxSide);
  Check(picture.rgba.size() == static_cast<size_t>(picture.width) * picture.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const desktop::DesktopImageCodec codec;
  const std::span<const uint8_t> bytes(data, size);
  if (auto frames = codec.DecodeGif(bytes, kLimits)) {
    Check(!frames->empty() && static_cast<int>(frames->size()) <= kLimits.maxFrames);
    for (const auto& frame : *frames) {
      CheckPicture(frame.picture);
      Check(frame.delay >= 0);
    }
    const Picture& first = frames->front().picture;
    auto png = codec.EncodePng(first);
    Check(png.ok());
    auto back = codec.DecodePng(*png, kLimits.maxSide);
    Check(back.ok() && back->width == first.width && back->height == first.height &&
          back->rgba == first.rgba);
  }
  if (auto picture = codec.DecodePng(bytes, kLimits.maxSide)) CheckPicture(*picture);
  // The grid's downloaded pictures, PNG or JPEG.
  if (auto picture = codec.DecodePngOrJpeg(bytes, kLimits.maxSide)) CheckPicture(*picture);
  return 0;
}
