// The pictures the grid client downloads: PNG and JPEG decode, anything else is refused.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/desktop/DesktopImageCodec.h"
#include "services/GridArt.h"

namespace tw::test {
namespace {

std::vector<uint8_t> JpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
  std::vector<uint8_t> out(1 << 20);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const int rc = IMG_SaveJPG_RW(surface, rw, 0, 90);
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return rc == 0 ? out : std::vector<uint8_t>{};
}

TEST(GridPictures, PngAndJpegDecodeAndAnythingElseIsRefused) {
  platform::desktop::DesktopImageCodec codec;
  auto jpeg = JpegOf(64, 48, 200, 40, 20);
  ASSERT_FALSE(jpeg.empty());
  auto fromJpeg = codec.DecodePngOrJpeg(jpeg, 4096);
  ASSERT_TRUE(fromJpeg) << fromJpeg.error();
  EXPECT_EQ(fromJpeg->width, 64);
  EXPECT_EQ(fromJpeg->height, 48);
  const uint32_t middle = fromJpeg->rgba[static_cast<size_t>(24 * 64 + 32)];
  EXPECT_NEAR(static_cast<int>(middle & 0xFF), 200, 12);
  EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xFF), 40, 12);

  std::vector<uint8_t> rgba(static_cast<size_t>(8 * 4) * 4, 255);
  auto png = Services::EncodePng(8, 4, rgba);
  auto fromPng = codec.DecodePngOrJpeg(png, 4096);
  ASSERT_TRUE(fromPng) << fromPng.error();
  EXPECT_EQ(fromPng->width, 8);

  // Too large a side, a cut-off file, other formats and nothing at all.
  EXPECT_FALSE(codec.DecodePngOrJpeg(jpeg, 32));
  std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  EXPECT_FALSE(codec.DecodePngOrJpeg(cut, 4096));
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
  EXPECT_FALSE(codec.DecodePngOrJpeg(std::vector<uint8_t>(svg.begin(), svg.end()), 4096));
  // A GIF header of a 1 x 1 picture; its zero bytes would end a string literal.
  const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00};
  EXPECT_FALSE(codec.DecodePngOrJpeg(gif, 4096));
  EXPECT_FALSE(codec.DecodePngOrJpeg({}, 4096));
}

}  // namespace
}  // namespace tw::test
