#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/DesktopImageCodec.h"

namespace tw::platform::desktop {
namespace {

// The signature and the header chunk of a PNG that claims `width` x `height` pixels; what
// follows does not matter once the claim is refused.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(v >> shift));
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return png;
}

TEST(DesktopImageCodec, PngIsRefusedByItsHeaderBeforeItsPixelsAreMade) {
  const DesktopImageCodec codec;
  for (auto [width, height] : {std::pair{30000u, 30000u}, {513u, 1u}, {1u, 513u}, {0u, 4u}}) {
    auto picture = codec.DecodePng(PngClaiming(width, height), 512);
    ASSERT_FALSE(picture.ok()) << width << "x" << height;
    EXPECT_EQ(picture.error(), "PNG size out of bounds");
  }

  // A JPEG's frame header is read the same way: 30000 x 30000, three components, then a scan.
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x75, 0x30, 0x75,
                                     0x30, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
                                     0x01, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11,
                                     0x03, 0x11, 0x00, 0x3F, 0x00, 0x12, 0x34, 0x56, 0xFF, 0xD9};
  auto photo = codec.DecodePngOrJpeg(jpeg, 512);
  ASSERT_FALSE(photo.ok());
  EXPECT_EQ(photo.error(), "PNG or JPEG size out of bounds");

  // A picture within the bounds still reads back pixel for pixel.
  const Picture small{2, 1, {0xFF0000FFu, 0x80FFFFFFu}};
  auto png = codec.EncodePng(small);
  ASSERT_TRUE(png.ok()) << png.error();
  auto back = codec.DecodePng(*png, 2);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->rgba, small.rgba);
}

}  // namespace
}  // namespace tw::platform::desktop
