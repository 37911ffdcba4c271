#include <gtest/gtest.h>

#include <numeric>

#include "emulation/CRT2.h"
#include "emulation/CRTEffect.h"
#include "emulation/VideoOutputHandler.h"
#include "engine/draw/Texture.h"
#include "engine/draw/Window.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiRenderer.h"
#include "ui/UiFixture.h"

namespace {

using tw::VideoOutputHandler;
using tw::engine::Color;
using tw::engine::Material;
using tw::engine::PixelImage;

TEST(VideoOutput, NextPowerOfTwo) {
  const std::pair<int32_t, int32_t> cases[] = {{-5, 1}, {0, 1},     {1, 1},     {2, 2},
                                               {3, 4},  {240, 256}, {256, 256}, {257, 512}};
  for (auto [in, out] : cases) EXPECT_EQ(VideoOutputHandler::nextPowerOfTwo(in), out) << in;
}

// A 3 x 3 frame in a 4 x 4 texture lands in the last three stored rows, left-aligned; the rest
// of the buffer stays empty.
TEST(VideoOutput, FrameFillsTheLastRowsOfThePowerOfTwoTexture) {
  std::vector<int32_t> frame(9);
  std::iota(frame.begin(), frame.end(), 0x11223301);
  VideoOutputHandler handler;
  ASSERT_TRUE(handler.Link(frame, 3, 3));
  EXPECT_EQ(handler.BUFFER().size(), 4u * 4 * 4);
  auto texture = tw::engine::Texture::FromRgba(4, 4, std::vector<uint32_t>(16, 0xDEADBEEF), "t");
  ASSERT_TRUE(handler.UpdateTexture(*texture));
  std::vector<uint32_t> px = texture->ReadRgba();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint32_t want = y >= 1 && x < 3 ? static_cast<uint32_t>(frame[(y - 1) * 3 + x]) : 0;
      EXPECT_EQ(px[y * 4 + x], want) << x << "," << y;
    }
  // The frame is the caller's: a new picture in it shows at the next update.
  frame[0] = 0x7F7F7F7F;
  ASSERT_TRUE(handler.UpdateTexture(*texture));
  EXPECT_EQ(texture->ReadRgba()[4], 0x7F7F7F7Fu);
}

TEST(VideoOutput, RefusesSizesAndTexturesThatDoNotFit) {
  std::vector<int32_t> frame(6, 1);
  VideoOutputHandler handler;
  EXPECT_FALSE(handler.Link(frame, 4, 2)) << "buffer shorter than the frame";
  EXPECT_FALSE(handler.Link(frame, 0, 2));
  EXPECT_FALSE(handler.Resize(-1, 8));
  EXPECT_FALSE(handler.Resize(VideoOutputHandler::kMaxSide + 1, 8));
  EXPECT_EQ(handler.WIDTH(), 0);
  ASSERT_TRUE(handler.Resize(5, 3));
  EXPECT_EQ(handler.DATA().size(), 15u);
  EXPECT_EQ(handler.BUFFER().size(), 8u * 4 * 4);
  // Smaller than the frame, or not the buffer's size: the texture is left as it was.
  for (auto [w, h] : {std::pair{4, 4}, std::pair{16, 4}}) {
    auto texture = tw::engine::Texture::FromRgba(w, h, std::vector<uint32_t>(w * h, 9), "t");
    EXPECT_FALSE(handler.UpdateTexture(*texture)) << w << "x" << h;
    EXPECT_EQ(texture->ReadRgba()[0], 9u);
  }
}

PixelImage Flat(int w, int h, uint32_t rgba) {
  return {w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, rgba)};
}

int Red(const PixelImage& p, int x, int y) { return p.At(x, y).r; }
int Sum(Color c) { return c.r + c.g + c.b; }

TEST(CrtPasses, SimpleTubeShowsLineGapsAStripeMaskAndDarkerCorners) {
  PixelImage grey = Flat(90, 60, 0xFFC8C8C8), out;
  Material::Find("Custom/CRTSimple")->Blit(grey, out);
  ASSERT_EQ(out.width, 90);
  ASSERT_EQ(out.rgba.size(), grey.rgba.size());
  // Lines and the gaps between them alternate down the picture.
  for (int y = 20; y < 40; y += 2) EXPECT_LT(Sum(out.At(45, y + 1)), Sum(out.At(45, y)) * 8 / 10);
  // Each of three neighbouring columns lets one colour through most.
  Color r = out.At(45, 30), g = out.At(46, 30), b = out.At(47, 30);
  EXPECT_GT(r.r, r.g);
  EXPECT_GT(g.g, g.b);
  EXPECT_GT(b.b, b.r);
  // The centre is the brightest, the corners fall off.
  EXPECT_LT(Sum(out.At(0, 0)), Sum(out.At(45, 30)) * 7 / 10);
  EXPECT_EQ(out.At(0, 0).a, 255);
}

TEST(CrtPasses, CurvedTubeBendsThePictureOutwardsAndBlacksOutBeyondItsEdge) {
  // A picture with one bright column a quarter of the way in.
  PixelImage in = Flat(200, 120, 0xFF000000), out;
  for (int y = 0; y < 120; ++y) in.rgba[y * 200 + 50] = 0xFFFFFFFF;
  Material::Find("Custom/CRTCurved")->Blit(in, out);
  // The corners lie beyond the curved edge.
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 119}, {199, 119}})
    EXPECT_EQ(Sum(out.At(x, y)), 0) << x << "," << y;
  // The column shows nearer the centre in the middle rows than a flat copy puts it, and bows:
  // farther out from the centre towards the top than at mid-height.
  auto columnAt = [&](int y) {
    for (int x = 0; x < 100; ++x)
      if (Red(out, x, y) > 40 || out.At(x, y).g > 40 || out.At(x, y).b > 40) return x;
    return -1;
  };
  int middle = columnAt(60), high = columnAt(12);
  ASSERT_GE(middle, 0);
  ASSERT_GE(high, 0);
  EXPECT_GT(middle, 50);
  EXPECT_GT(high, middle);
}

TEST(CrtPasses, MainTexStandsForTheSourceAndOtherShadersCopy) {
  PixelImage a = Flat(8, 4, 0xFF102030), b = Flat(8, 4, 0xFF405060), out;
  Material copy("Plain", Material::Shader::Default);
  copy.Blit(a, out);
  EXPECT_EQ(out.rgba, a.rgba);
  copy.SetTexture("_MainTex", &b);
  copy.Blit(a, out);
  EXPECT_EQ(out.rgba, b.rgba);
  copy.SetTexture("_MainTex", nullptr);
  copy.Blit(a, a);  // onto itself
  EXPECT_EQ(a.rgba, Flat(8, 4, 0xFF102030).rgba);
}

// The passes on a camera run over what the canvases drew, as the screen shows it.
class CameraPasses : public tw::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto made = tw::engine::Window::Create({.width = 240, .height = 160, .resizable = false});
    ASSERT_TRUE(made.ok()) << made.error();
    window = std::move(made.value());
    canvas->Get<tw::engine::CanvasScaler>()->mode =
        tw::engine::CanvasScaler::Mode::ConstantPixelSize;
    tw::engine::Object& bg = canvas->AddChild("Background");
    bg.rect().Fill();
    bg.Add<tw::engine::Image>().SetColor({200, 200, 200, 255});
  }
  void TearDown() override {
    rt->scenes().UnloadAll();
    window.reset();
  }
  PixelImage Draw() {
    rt->RunFrame();
    tw::engine::UiRenderer::DrawAll(window->renderer(), rt->scenes());
    window->renderer().Present();
    return window->renderer().ReadPixels();
  }
  std::unique_ptr<tw::engine::Window> window;
};

TEST_F(CameraPasses, Crt2MakesItsMaterialAndEffectUsesTheScenes) {
  PixelImage plain = Draw();
  EXPECT_EQ(plain.At(120, 81), plain.At(120, 80));

  tw::engine::Object& camera = scene().CreateRoot("Camera");
  camera.Add<tw::engine::Camera>();
  auto& crt = camera.Add<tw::CRT2>();
  PixelImage tube = Draw();
  ASSERT_TRUE(crt.material);
  EXPECT_EQ(crt.material->shader(), Material::Shader::CrtSimple);
  EXPECT_EQ(crt.material->GetTexture("_MainTex"), nullptr) << "no picture kept past the frame";
  PixelImage want;
  Material::Find("Custom/CRTSimple")->Blit(plain, want);
  EXPECT_EQ(tube.rgba, want.rgba);

  // A disabled camera runs none of its passes; the effect without a material shows the picture.
  crt.SetEnabled(false);
  auto& effect = camera.Add<tw::CRTEffect>();
  rt->MarkDirty();
  EXPECT_EQ(Draw().rgba, plain.rgba);
  effect.material = Material::Find("Custom/CRTCurved");
  rt->MarkDirty();
  EXPECT_EQ(Sum(Draw().At(0, 0)), 0);
  camera.Get<tw::engine::Camera>()->SetEnabled(false);
  rt->MarkDirty();
  EXPECT_EQ(Draw().rgba, plain.rgba);
}

}  // namespace
