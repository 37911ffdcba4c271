/*
 * Checks drawing by rendering small scenes and reading the pixels back, and checks window creation
 * errors and size parsing on their own. The drawing tests share a fixture whose canvas maps one
 * unit to one pixel, so the coordinates given to Box are the ones sampled later. Draw renders,
 * presents and returns the frame as an image; a test typically changes an object, draws again and
 * compares. Colours are compared within a small tolerance where blending or scaling may round, and
 * exactly where two pixels must match.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "UiFixture.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Texture.h"
#include "engine/draw/Window.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Material.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace tw::engine;
using tw::test::UiFixture;

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kBackground{10, 20, 30, 255};

// Draws the scene into a 320 x 240 window of the dummy driver, one unit to the pixel.
class Drawing : public UiFixture {
 protected:
  // The base fixture comes first because the canvas it makes is used here, and the window must
  // exist before Draw. The background is added before anything a test adds, so the test's graphics
  // are drawn over it.
  void SetUp() override {
    UiFixture::SetUp();
    auto made = Window::Create({.width = 320, .height = 240, .resizable = false});
    ASSERT_TRUE(made.ok()) << made.error();
    window = std::move(made.value());
    canvas->Get<CanvasScaler>()->mode = CanvasScaler::Mode::ConstantPixelSize;
    Object& bg = canvas->AddChild("Background");
    bg.rect().Fill();
    bg.Add<Image>().SetColor(kBackground);
  }
  void TearDown() override {
    // The scenes go while the window still exists, so their graphics do not outlive the renderer
    // that drew them.
    rt->scenes().UnloadAll();
    window.reset();
  }
  PixelImage Draw() {
    UiRenderer::DrawAll(window->renderer(), rt->scenes());
    window->renderer().Present();
    return window->renderer().ReadPixels();
  }
  std::unique_ptr<Window> window;
};

void ExpectColor(Color got, Color want, const char* where, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

TEST(Window, WithoutADisplayTheErrorSaysWhatToDo) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the pointer from getenv may no longer be valid after setenv. The saved value
  // is put back before the fatal check, which would otherwise end the test with the made-up driver
  // still set.
  std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  auto made = Window::Create({});
  setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(made.error().rfind("No display found: set DISPLAY or run under Xvfb", 0), 0u)
      << made.error();
}

// With no display at all the video system starts on its invisible offscreen driver; a player
// would then face a window that is never shown.
TEST(Window, AnInvisibleWindowIsRefusedUnlessAskedFor) {
#ifdef __SANITIZE_ADDRESS__
  // The video system's probing of every driver leaks inside system libraries it then unloads,
  // where no suppression can name them.
  GTEST_SKIP() << "the driver probing leaks in unloaded system libraries";
#endif
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  auto made = Window::Create({});
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(made.error().rfind("No display found: set DISPLAY or run under Xvfb", 0), 0u)
      << made.error();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto asked = Window::Create({});
  EXPECT_TRUE(asked.ok()) << asked.error();
}

TEST(Window, SizeOptionIsWidthByHeight) {
  // The rejected texts cover a missing part, a third part, a minus sign, a capital X and the empty
  // text. 12x12 is well formed and still refused, so form alone is not enough. Rejected rows leave
  // w and h at zero, and they are not read.
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {{"1280x720", true, 1280, 720},
               {"2340x1080", true, 2340, 1080},
               {"1280", false},
               {"1280x", false},
               {"x720", false},
               {"1280x720x3", false},
               {"-5x10", false},
               {"12x12", false},
               {"1280X720", false},
               {"", false}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(Window::ParseSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.text;
    }
  }
}

TEST_F(Drawing, GrayMaterialShowsTheSameImageDesaturated) {
  auto red = Texture::Solid(kRed);
  Box(*canvas, "Normal", 0, 0, 100, 100).Get<Image>()->SetSprite(red);
  Image& gray = *Box(*canvas, "Gray", 100, 0, 100, 100).Get<Image>();
  gray.SetSprite(red);
  gray.SetMaterial(Material::Gray());
  Image& plain = *Box(*canvas, "Plain", 200, 0, 100, 100).Get<Image>();
  plain.SetColor(kBlue);
  plain.SetMaterial(Material::Find("2DGrayScale"));
  PixelImage px = Draw();
  ExpectColor(px.At(50, 50), kRed, "default material");
  Color g = px.At(150, 50), b = px.At(250, 50);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  // Full red weighs about 0.3 in the grey: 0.299 x 255 = 76, within 2 of 77.
  EXPECT_NEAR(g.r, 77, 2) << "red's luminance";
  EXPECT_EQ(b.r, b.b) << "a plain colour is desaturated too";
  gray.SetMaterial(nullptr);
  ExpectColor(Draw().At(150, 50), kRed, "back to the default");
}

TEST_F(Drawing, RawImageShowsThePartAskedForAndFlipsBottomUpTextures) {
  // Stored first row red, second blue: bottom-up, the picture is blue above red.
  auto tex = Texture::Rgb24(1, 2);
  const uint8_t rows[] = {255, 0, 0, 0, 0, 255};
  tex->UpdateRgb24(rows, 3);
  RawImage& raw = Box(*canvas, "Picture", 0, 0, 100, 100, false).Add<RawImage>();
  raw.SetTexture(tex);
  raw.SetMaterial(Material::Find("Classic"));
  // uv counts from the bottom of the picture as shown. Height 0.5 from 0 is therefore the lower
  // half: the first stored row, red, when the texture is bottom-up, and the second, blue, when it
  // is not.
  struct Case {
    bool bottomUp;
    Rect uv;
    Color top, bottom;
  } cases[] = {
      {true, {0, 0, 1, 1}, kBlue, kRed},
      {false, {0, 0, 1, 1}, kRed, kBlue},
      {true, {0, 0, 1, 0.5f}, kRed, kRed},  // the lower half of the picture
      {false, {0, 0, 1, 0.5f}, kBlue, kBlue},
  };
  for (const Case& c : cases) {
    raw.SetBottomUp(c.bottomUp);
    raw.SetUvRect(c.uv);
    PixelImage px = Draw();
    ExpectColor(px.At(50, 10), c.top, "top");
    ExpectColor(px.At(50, 90), c.bottom, "bottom");
  }
  const uint8_t next[] = {0, 0, 255, 0, 0, 255};
  tex->UpdateRgb24(next, 3);
  raw.SetUvRect({0, 0, 1, 1});
  ExpectColor(Draw().At(50, 90), kBlue, "a new frame is uploaded");
}

TEST_F(Drawing, RowsTurnedOverAtUploadShowTheSamePictureAsAFlippedDraw) {
  // Three rows of two pixels, each pixel its own colour, shown whole and in part.
  auto tex = Texture::Rgb24(2, 3);
  // Row by row: red, green; blue, yellow; cyan, magenta, at six bytes to a row. With no colour
  // repeated, a swapped row or column cannot match by chance.
  const uint8_t rows[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 0, 255};
  tex->UpdateRgb24(rows, 6);
  RawImage& raw = Box(*canvas, "Picture", 0, 0, 60, 90, false).Add<RawImage>();
  raw.SetTexture(tex);
  raw.SetMaterial(Material::Find("Classic"));
  for (bool bottomUp : {true, false}) {
    // The whole picture, its lower two rows, and the right column of its upper two rows. The last
    // two are off centre, so a flip that ignored the part's offset would pick other rows.
    for (Rect uv : {Rect{0, 0, 1, 1}, Rect{0, 0, 1, 2 / 3.f}, Rect{0.5f, 1 / 3.f, 0.5f, 2 / 3.f}}) {
      raw.SetBottomUp(bottomUp);
      raw.SetUvRect(uv);
      tex->SetRowsBottomUp(false);
      PixelImage flipped = Draw();
      tex->SetRowsBottomUp(true);
      PixelImage turned = Draw();
      for (int y = 5; y < 90; y += 10)
        for (int x = 5; x < 60; x += 10)
          ExpectColor(turned.At(x, y), flipped.At(x, y), "same picture");
    }
  }
  // Read while the bottom-up setting is still on: the first pixel must stay the stored red, with
  // red in the low byte and alpha in the high one.
  EXPECT_EQ(tex->ReadRgba()[0], 0xFF0000FFu) << "the rows are kept as stored";
}

TEST_F(Drawing, ScanlinesDarkenEveryOtherBand) {
  auto tex = Texture::Rgb24(4, 10);
  std::vector<uint8_t> white(4 * 10 * 3, 255);
  tex->UpdateRgb24(white.data(), 12);
  RawImage& raw = Box(*canvas, "Picture", 0, 0, 40, 100, false).Add<RawImage>();
  raw.SetTexture(tex);
  raw.SetMaterial(Material::Find("Scanlines"));
  PixelImage px = Draw();
  // Each of the ten texture rows covers ten pixels. For band 3 the samples are at y = 32, in the
  // bright upper part, and y = 37, in the dark lower part.
  for (int band = 0; band < 10; ++band) {
    Color bright = px.At(20, band * 10 + 2), dark = px.At(20, band * 10 + 7);
    EXPECT_EQ(bright.r, 255) << "band " << band;
    EXPECT_LT(dark.r, 200) << "band " << band;
  }
  EXPECT_EQ(tex->filter(), TextureFilter::Nearest);
}

// A fan of flat triangles fills its shape once: translucent, no seam between neighbours is
// darker than the rest, nothing outside is touched, and a moved copy redraws where it is now.
TEST_F(Drawing, FlatTrianglesFillTheirShapeExactlyOnce) {
  Object& box = Box(*canvas, "Fan", 100, 60, 100, 100, false);
  Mesh& mesh = box.Add<Mesh>();
  // Half transparent, so overlap can be seen: over the background's red of 10, one layer gives
  // about 133 and two give about 194.
  const Color half{255, 0, 0, 128};
  std::vector<Mesh::Vertex> fan{{{0, 0}, half}};
  std::vector<int> indices;
  for (int i = 0; i <= 12; ++i) {
    float a = float(i) * 3.14159265f / 12;  // the upper half disc, radius 40
    fan.push_back({{40 * std::cos(a), 40 * std::sin(a)}, half});
    // Vertex 0 is the centre and rim point i sits at index i + 1, so triangle i joins 0, i and i +
    // 1. The first rim point has no partner yet; 13 points make 12 triangles.
    if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
  }
  mesh.SetGeometry(fan, indices);
  PixelImage px = Draw();
  Color inside = px.At(150, 90);
  EXPECT_GT(inside.r, kBackground.r + 100);
  // y = 100 is 10 above the centre at (150, 110). The outermost samples are 35 to the side, about
  // 36 from the centre and so inside the radius of 40.
  for (int x = 115; x <= 185; x += 5) EXPECT_EQ(px.At(x, 100), inside) << x;  // across seams
  ExpectColor(px.At(150, 125), kBackground, "below the disc");
  ExpectColor(px.At(105, 65), kBackground, "outside the disc");
  // The box moves 80 to the left with no new geometry, so what was seen at x = 150 must now be at
  // x = 70.
  box.rect().anchoredPosition = {20, -60};
  px = Draw();
  ExpectColor(px.At(150, 90), kBackground, "where it was");
  EXPECT_EQ(px.At(70, 90), inside);
}

TEST_F(Drawing, MaskClipsChildrenAndTextIsDrawn) {
  Object& window = Box(*canvas, "Masked", 50, 50, 100, 100, false);
  window.Add<RectMask>();
  Box(window, "Big", -50, -50, 300, 300).Get<Image>()->SetColor(kRed);
  Text& t = Box(*canvas, "Label", 200, 150, 120, 60, false).Add<Text>();
  t.SetText("<color=#ffffff>Hello</color>");
  t.SetFontSize(30);
  PixelImage px = Draw();
  ExpectColor(px.At(100, 100), kRed, "inside the mask");
  ExpectColor(px.At(20, 20), kBackground, "outside the mask");
  ExpectColor(px.At(160, 100), kBackground, "outside the mask");
  // Counts bright pixels in the label's box. The background's red is 10, so only glyphs pass 200,
  // and a loose minimum leaves room for different glyph shapes.
  int lit = 0;
  for (int y = 150; y < 210; ++y)
    for (int x = 200; x < 320; ++x) lit += px.At(x, y).r > 200;
  EXPECT_GT(lit, 50) << "the label's glyphs are drawn";
}

TEST_F(Drawing, MissingOrBrokenImagesDrawAPlainFallback) {
  Image& img = *Box(*canvas, "Missing", 0, 0, 50, 50).Get<Image>();
  img.SetSprite("Textures/UI/does-not-exist");
  img.SetColor(kBlue);
  EXPECT_EQ(img.sprite(), nullptr);
  // Starts like a PNG and then breaks off, so the decoder must fail on the content and give null.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_EQ(Texture::FromBytes(junk, "junk"), nullptr);
  const char svgText[] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
      "<rect width='8' height='8' fill='#00ff00'/></svg>";
  auto svg =
      Texture::FromBytes({reinterpret_cast<const uint8_t*>(svgText), sizeof svgText - 1}, "svg");
  ASSERT_NE(svg, nullptr);
  Image& vector = *Box(*canvas, "Vector", 100, 0, 64, 64).Get<Image>();
  vector.SetSprite(svg);
  PixelImage px = Draw();
  ExpectColor(px.At(25, 25), kBlue, "plain colour");
  ExpectColor(px.At(132, 32), {0, 255, 0, 255}, "svg rasterised at its drawn size");
}

TEST_F(Drawing, ScreenshotSavesWhatWasPresented) {
  Box(*canvas, "Red", 0, 0, 160, 240).Get<Image>()->SetColor(kRed);
  (void)Draw();
  auto path = std::filesystem::temp_directory_path() / "tw-ui-shot.png";
  ASSERT_TRUE(SavePng(window->renderer(), path.string()).ok());
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  auto at = [&](int x, int y) {
    return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  };
  EXPECT_EQ(rgba->w, 320);
  EXPECT_EQ(at(10, 10)[0], 255);
  EXPECT_EQ(at(300, 10)[2], kBackground.b);
  EXPECT_EQ(at(300, 10)[3], 255) << "opaque";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  EXPECT_FALSE(SavePng(window->renderer(), "/nonexistent-dir/x.png").ok());
}

// A picture that changes every frame under still graphics of every kind: the still ones drawn
// once into a layer and blended back give the picture that drawing them all again gives.
TEST_F(Drawing, StillGraphicsAboveAMovingPictureLookAsIfDrawnEveryFrame) {
  auto video = Texture::Rgb24(4, 3);
  RawImage& moving = Box(*canvas, "Video", 0, 0, 320, 240, false).Add<RawImage>();
  moving.SetTexture(video);
  Box(*canvas, "Opaque", 10, 10, 60, 40).Get<Image>()->SetColor(kBlue);
  Box(*canvas, "Glass", 40, 30, 120, 80).Get<Image>()->SetColor({255, 255, 255, 90});
  Box(*canvas, "Tint", 100, 60, 100, 100).Get<Image>()->SetColor({255, 0, 0, 160});
  const char svgText[] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
      "<circle cx='20' cy='20' r='17' fill='#ffcc00' fill-opacity='0.7'/></svg>";
  Box(*canvas, "Round", 200, 20, 90, 90)
      .Get<Image>()
      ->SetSprite(Texture::FromBytes(
          {reinterpret_cast<const uint8_t*>(svgText), sizeof svgText - 1}, "round"));
  Object& masked = Box(*canvas, "Masked", 180, 150, 80, 60, false);
  masked.Add<RectMask>();
  Box(masked, "Inside", -20, -20, 200, 200).Get<Image>()->SetColor({0, 255, 0, 120});
  Text& label = Box(*canvas, "Label", 20, 170, 150, 50, false).Add<Text>();
  label.SetText("<color=#ffffff>Start</color>");
  label.SetFontSize(32);

  // Vector art seen at a size for the first time is rasterised near it, then at it exactly.
  (void)Draw();
  (void)Draw();
  // Each row: the moving picture's colours, then whether anything else changed.
  struct Step {
    uint8_t r, g, b;
    // The first step says the still graphics changed; the later two say they did not, so their
    // layer can be reused while the picture below it changes.
    bool stillChanged;
  } steps[] = {{200, 40, 90, true}, {20, 180, 60, false}, {250, 250, 250, false}};
  for (const Step& step : steps) {
    std::vector<uint8_t> rgb;
    // Each of the 12 pixels has its own red. From 250 the sum passes 255 and wraps, so the last
    // pixel gets 261 - 256 = 5; the check near the bottom right corner applies the same cast.
    for (int i = 0; i < 12; ++i) rgb.insert(rgb.end(), {uint8_t(step.r + i), step.g, step.b});
    video->UpdateRgb24(rgb.data(), 12);
    moving.moving = true;
    UiRenderer::DrawAll(window->renderer(), rt->scenes(), true, false, step.stillChanged);
    PixelImage layered = window->renderer().ReadPixels();
    moving.moving = false;
    PixelImage whole = Draw();
    ASSERT_EQ(layered.rgba.size(), whole.rgba.size());
    // Counted instead of checked one by one, so a mismatch gives one failure and not up to 76,800.
    int differing = 0;
    for (int y = 0; y < whole.height; ++y)
      for (int x = 0; x < whole.width; ++x) {
        Color a = layered.At(x, y), b = whole.At(x, y);
        differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
      }
    EXPECT_EQ(differing, 0) << "moving picture " << int(step.r);
    ExpectColor(layered.At(300, 230), {uint8_t(step.r + 11), step.g, step.b, 255},
                "the moving picture's own pixels");
  }

  // A still graphic that goes or moves is seen, though nothing said the still ones changed.
  moving.moving = true;
  (void)Draw();
  // (20, 20) lies in Opaque and outside Glass, so it is blue only if the hidden box is still
  // drawn.
  canvas->FindDeep("Opaque")->SetActive(false);
  UiRenderer::DrawAll(window->renderer(), rt->scenes(), true, false, false);
  EXPECT_NE(window->renderer().ReadPixels().At(20, 20), kBlue) << "a hidden box";
  // Tint now covers (20, 20). Its alpha of 160 cuts the picture's green of 250 to about 250 x 95 /
  // 255 = 93; if the move went unnoticed it would stay at 250.
  canvas->FindDeep("Tint")->rect().anchoredPosition = {0, 0};
  UiRenderer::DrawAll(window->renderer(), rt->scenes(), true, false, false);
  EXPECT_LT(window->renderer().ReadPixels().At(20, 20).g, 150) << "a moved box";
}

TEST_F(Drawing, UnchangedFrameIsNotDirtyButChangesAndAnimationsAre) {
  Image& img = *Box(*canvas, "Box", 0, 0, 10, 10).Get<Image>();
  rt.Frame();
  (void)Draw();
  (void)rt->TakeDirty();
  // The first frame and draw take in the setup's changes and TakeDirty clears the mark, so this
  // second round has nothing new to report.
  rt.Frame();
  (void)Draw();
  EXPECT_FALSE(rt->TakeDirty());
  img.SetColor(kRed);
  EXPECT_TRUE(rt->TakeDirty());
  AnimationState pulse;
  pulse.loop = true;
  pulse.scale = Curve{{{0, 1}, {1, 2}}};
  auto& animator = img.object().Add<Animator>();
  animator.AddState("Pulse", pulse);
  animator.Play("Pulse");
  for (int i = 0; i < 3; ++i) {
    (void)rt->TakeDirty();
    // The mark is cleared before each frame, so a true result comes from this frame alone; the
    // looping state keeps the animation from reaching an end.
    rt.Frame();
    EXPECT_TRUE(rt->TakeDirty()) << "a running animation redraws every frame";
  }
}

}  // namespace
