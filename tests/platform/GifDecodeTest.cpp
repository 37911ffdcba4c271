// How the decoder turns a GIF's blocks into the frames a viewer shows: a frame lasts its last
// block's delay, and blocks with no delay between them are drawn into one frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GifBytes.h"
#include "platform/desktop/DesktopImageCodec.h"

namespace tw::platform::desktop {
namespace {

using test::GifBytes;

constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
const std::vector<uint32_t> kPalette = {kBlack, kRed, kGreen, kBlue};
constexpr uint32_t kClear = 0;  // a pixel no block has drawn

// A decoded pixel of an opaque 0xRRGGBB colour.
uint32_t Shown(uint32_t rgb) {
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16 | 0xFF000000u;
}

struct Expected {
  float delay;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, or kClear; rows top first
};

std::vector<uint32_t> Shown(const std::vector<uint32_t>& pixels) {
  std::vector<uint32_t> out;
  for (uint32_t p : pixels) out.push_back(p == kClear ? 0 : Shown(p));
  return out;
}

// A 2 x 2 screen in the four-colour palette.
GifBytes Square() { return GifBytes(2, 2, kPalette); }

GifBytes::Image Pixel(int x, int y, uint8_t index) { return {x, y, 1, 1, {index}}; }
GifBytes::Image Fill(uint8_t index) { return {0, 0, 2, 2, {index, index, index, index}}; }

struct Case {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<Expected> frames;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Four images without a graphic control block make one picture.
  cases.push_back({"images combine",
                   Square()
                       .Add(Pixel(0, 0, 1))
                       .Add(Pixel(1, 0, 2))
                       .Add(Pixel(0, 1, 3))
                       .Add(Pixel(1, 1, 1))
                       .Bytes(),
                   {{0, {kRed, kGreen, kBlue, kRed}}}});
  // A later image is drawn over an earlier one in the same frame.
  cases.push_back({"images overlap",
                   Square().Add(Fill(1)).Add({1, 0, 1, 2, {3, 3}}).Bytes(),
                   {{0, {kRed, kBlue, kRed, kBlue}}}});
  // Each frame built of two images, the second carrying the delay.
  cases.push_back({"animation of multi-image frames",
                   Square()
                       .Add({0, 0, 1, 2, {1, 1}})
                       .Control(10)
                       .Add({1, 0, 1, 2, {2, 2}})
                       .Add({0, 0, 1, 2, {3, 3}})
                       .Control(20)
                       .Add({1, 0, 1, 2, {1, 1}})
                       .Bytes(),
                   {{0.1f, {kRed, kGreen, kRed, kGreen}}, {0.2f, {kBlue, kRed, kBlue, kRed}}}});
  // An explicit delay of 0 shows nothing on its own either.
  cases.push_back({"zero delays combine",
                   Square()
                       .Control(0)
                       .Add(Pixel(0, 0, 1))
                       .Control(0)
                       .Add(Pixel(1, 1, 2))
                       .Control(5)
                       .Add(Pixel(1, 0, 3))
                       .Bytes(),
                   {{0.05f, {kRed, kBlue, kClear, kGreen}}}});
  // The background stays, the frame drawn over it with "restore previous" goes.
  cases.push_back(
      {"dispose restore previous",
       Square()
           .Add(Fill(2))
           .Control(10, 3)
           .Add(Pixel(0, 0, 1))
           .Control(10)
           .Add(Pixel(1, 1, 3))
           .Bytes(),
       {{0.1f, {kRed, kGreen, kGreen, kGreen}}, {0.1f, {kGreen, kGreen, kGreen, kBlue}}}});
  // "Restore to background" clears the block's area, and only that.
  cases.push_back(
      {"dispose background",
       Square()
           .Add(Fill(2))
           .Control(10, 2)
           .Add(Pixel(0, 0, 1))
           .Control(10)
           .Add(Pixel(1, 1, 3))
           .Bytes(),
       {{0.1f, {kRed, kGreen, kGreen, kGreen}}, {0.1f, {kClear, kGreen, kGreen, kBlue}}}});
  // A plain-text block takes the graphic control block before it: its delay shows the frame.
  cases.push_back({"plain text",
                   Square()
                       .Add(Fill(1))
                       .Control(10)
                       .PlainText(0, 0, 2, 2, "Hi")
                       .Control(10)
                       .Add(Pixel(1, 1, 3))
                       .Bytes(),
                   {{0.1f, {kRed, kRed, kRed, kRed}}, {0.1f, {kRed, kRed, kRed, kBlue}}}});
  // Indices past a two-colour table leave what is below them.
  cases.push_back({"invalid colour indices",
                   GifBytes(2, 2, {kBlack, kRed})
                       .Add({0, 0, 2, 2, {1, 1, 1, 1}, {}, 2})
                       .Add({0, 0, 2, 2, {0, 2, 3, 1}, {kBlue, kGreen}, 2})
                       .Bytes(),
                   {{0, {kBlue, kRed, kRed, kGreen}}}});
  // An empty image draws nothing, yet its delay is a frame.
  cases.push_back(
      {"zero-size image",
       Square()
           .Control(10)
           .Add({0, 0, 0, 0, {}})
           .Add({1, 0, 0, 2, {}})
           .Control(10)
           .Add(Pixel(0, 1, 1))
           .Bytes(),
       {{0.1f, {kClear, kClear, kClear, kClear}}, {0.1f, {kClear, kClear, kRed, kClear}}}});
  return cases;
}

void ExpectFrames(const Case& c) {
  const DesktopImageCodec codec;
  auto frames = codec.DecodeGif(c.bytes, {});
  ASSERT_TRUE(frames.ok()) << c.name << ": " << frames.error();
  ASSERT_EQ(frames->size(), c.frames.size()) << c.name;
  for (size_t i = 0; i < c.frames.size(); ++i) {
    const AnimationFrame& frame = (*frames)[i];
    EXPECT_FLOAT_EQ(frame.delay, c.frames[i].delay) << c.name << ", frame " << i;
    EXPECT_EQ(frame.picture.width, 2) << c.name;
    EXPECT_EQ(frame.picture.rgba, Shown(c.frames[i].pixels)) << c.name << ", frame " << i;
  }
}

TEST(GifDecoding, FramesEndWithADelayAndComposeTheBlocksBeforeIt) {
  for (const Case& c : Cases()) ExpectFrames(c);
}

// A picture of more than 256 colours, in 32 tiles of 16 colours each from its own table.
TEST(GifDecoding, TilesWithTheirOwnPalettesMakeOneManyColouredFrame) {
  GifBytes gif(32, 16, {});
  std::vector<uint32_t> expected(32 * 16);
  for (int tile = 0; tile < 32; ++tile) {
    const int left = tile % 8 * 4, top = tile / 8 * 4;
    GifBytes::Image image{left, top, 4, 4};
    for (int i = 0; i < 16; ++i) {
      const uint32_t colour = uint32_t(tile) << 16 | uint32_t(i * 16) << 8 | 0x80;
      image.palette.push_back(colour);
      image.indices.push_back(uint8_t(i));
      expected[size_t(top + i / 4) * 32 + size_t(left + i % 4)] = Shown(colour);
    }
    if (tile % 8 == 0) gif.Control(0);
    gif.Add(image);
  }
  const DesktopImageCodec codec;
  auto frames = codec.DecodeGif(gif.Bytes(), {});
  ASSERT_TRUE(frames.ok()) << frames.error();
  ASSERT_EQ(frames->size(), 1u);
  EXPECT_EQ(frames->front().picture.rgba, expected);
  EXPECT_EQ(std::set<uint32_t>(expected.begin(), expected.end()).size(), 512u);
}

// Streams that use every code up to 4095, then start the table over or go on without clearing.
TEST(GifDecoding, AFullCodeTableDecodesWithOrWithoutAClearCode) {
  for (int bits : {2, 8})
    for (bool clearWhenFull : {true, false}) {
      const std::string name =
          std::to_string(bits) + " bits, " + (clearWhenFull ? "cleared" : "kept full");
      std::vector<uint32_t> palette(size_t{1} << bits);
      for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint32_t(i * 0x010101);
      std::vector<uint8_t> pixels(200 * 200);
      uint32_t seed = 7;
      for (uint8_t& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = uint8_t((seed >> 16) % palette.size());
      }
      bool filled = false;
      GifBytes::Lzw(pixels, bits, clearWhenFull, &filled);
      ASSERT_TRUE(filled) << name;
      GifBytes gif(200, 200, palette);
      gif.Add({0, 0, 200, 200, pixels, {}, 0, clearWhenFull});
      const DesktopImageCodec codec;
      auto frames = codec.DecodeGif(gif.Bytes(), {});
      ASSERT_TRUE(frames.ok()) << name << ": " << frames.error();
      ASSERT_EQ(frames->size(), 1u) << name;
      std::vector<uint32_t> expected;
      for (uint8_t p : pixels) expected.push_back(Shown(palette[p]));
      EXPECT_EQ(frames->front().picture.rgba, expected) << name;
    }
}

// The bounds the caller sets hold for frames and for the blocks that make them.
TEST(GifDecoding, BoundsCountFramesAndTheBlocksBehindThem) {
  const GifLimits limits{8, 3, 200};
  struct Refused {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  GifBytes manyFrames(2, 2, kPalette), manyBlocks(8, 8, kPalette), wide(8, 8, kPalette);
  for (int i = 0; i < 4; ++i) manyFrames.Control(10).Add(Pixel(0, 0, 1));
  for (int i = 0; i < 4; ++i) manyBlocks.Add({0, 0, 8, 8, std::vector<uint8_t>(64, 1)});
  wide.Add({0, 0, 9, 1, std::vector<uint8_t>(9, 1)});
  const Refused cases[] = {
      {"frames", manyFrames.Bytes(), "GIF has more than 3 frames"},
      {"blocks", manyBlocks.Bytes(), "GIF too large"},
      {"block side", wide.Bytes(), "GIF frame size out of bounds"},
      {"screen", GifBytes(9, 2, kPalette).Add(Pixel(0, 0, 1)).Bytes(),
       "GIF size out of bounds: 9x2"},
      {"no image", Square().Control(10).Bytes(), "GIF has no frame"},
  };
  const DesktopImageCodec codec;
  for (const Refused& c : cases) {
    auto frames = codec.DecodeGif(c.bytes, limits);
    ASSERT_FALSE(frames.ok()) << c.name;
    EXPECT_EQ(frames.error(), c.error) << c.name;
  }
  // Three frames of one block each, within every bound.
  GifBytes three(2, 2, kPalette);
  for (int i = 0; i < 3; ++i) three.Control(10).Add(Pixel(0, 0, 1));
  auto frames = codec.DecodeGif(three.Bytes(), limits);
  ASSERT_TRUE(frames.ok()) << frames.error();
  EXPECT_EQ(frames->size(), 3u);
}

}  // namespace
}  // namespace tw::platform::desktop
