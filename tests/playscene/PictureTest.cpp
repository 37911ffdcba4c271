/*
 * Checks where the console's 320x240 picture lands on the window and how it is drawn. The first
 * half builds a bare scene with only a canvas, a raw image and the GraphicFilter, and compares
 * exact sizes, offsets, materials and texture filtering. The second half runs the full play scene,
 * maps console rows to window pixels and checks that the rows that matter stay visible and clear
 * of the buttons. The filter takes its settings from Prefs, so tests store them before the scene
 * loads or trigger an event afterwards.
 */
#include <gtest/gtest.h>

#include "emulation/GraphicFilter.h"
#include "emulation/GraphicFilterS.h"
#include "emulation/Prefs.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "frame/EventManager.h"
#include "frame/GameConfigs.h"
#include "playscene/PlaySceneFixture.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace {

using tw::GraphicFilter;
using tw::engine::Rect;
using tw::engine::Vec2;

// The picture alone: its canvas, the raw image with a console-sized texture, and the filter.
class Picture : public ::testing::Test {
 public:
  ~Picture() override {
    // The scene's components are destroyed first, while the event listeners they registered are
    // still there, and only then is the rest cleared.
    rt->scenes().UnloadAll();
    tw::EventManager::Clear();
  }

 protected:
  Picture() {
    // An empty scene: loading it is how the tests destroy whatever Build made.
    rt->scenes().Register("Boot", [](tw::engine::Scene&) {});
    rt->scenes().LoadScene("Boot");
  }
  // Stores the window size and both settings before loading the scene, because the filter picks
  // its layout and material as it starts. Each call registers "S" again and repoints scaler, image
  // and filter, which dangle once another scene is loaded.
  void Build(Vec2 screenSize, bool pixelPerfect, int filterMode) {
    tw::engine::Canvas::SetScreenSize(screenSize);
    tw::Prefs::SetInt("KEY_PIXEL_PERFECT", pixelPerfect ? 1 : 0);
    tw::Prefs::SetInt(tw::GameConfigs::KEY_FILTER_MODE, filterMode);
    rt->scenes().Register("S", [this](tw::engine::Scene& s) {
      s.CreateRoot("Events").Add<tw::EventManager>();
      auto& canvas = s.CreateRoot("GameCanvas");
      canvas.Add<tw::engine::Canvas>();
      scaler = &canvas.Add<tw::engine::CanvasScaler>();
      auto& screen = canvas.AddChild("GameScreen");
      image = &screen.Add<tw::engine::RawImage>();
      image->SetTexture(texture);
      filter = &screen.Add<GraphicFilter>();
      filter->m_Image = image;
      filter->m_ListShader = GraphicFilter::DefaultShaders();
    });
    ASSERT_TRUE(rt->scenes().LoadScene("S"));
  }
  // Finds the material in use by address, not by its content. 99 lies outside the shader list, so
  // a material from elsewhere fails the comparison.
  [[nodiscard]] size_t ShaderIndex() const {
    for (size_t i = 0; i < filter->m_ListShader.size(); ++i)
      if (&image->material() == filter->m_ListShader[i].get()) return i;
    return 99;
  }

  tw::test::FakeDevice device;
  tw::test::SteppedRuntime rt;
  std::shared_ptr<tw::engine::Texture> texture = tw::engine::Texture::Rgb24(320, 240);
  tw::engine::CanvasScaler* scaler = nullptr;
  tw::engine::RawImage* image = nullptr;
  GraphicFilter* filter = nullptr;
};

void ExpectRect(Rect got, Rect want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.w, want.w);
  EXPECT_FLOAT_EQ(got.h, want.h);
}

TEST_F(Picture, PixelPerfectUsesWholeMultiplesOfTheConsoleLines) {
  // k is how many times 240 lines fit the window height, and at least 1. At 1080, 4 * 240 = 960
  // fits and 5 * 240 = 1200 does not; at 200 not even one fits, and k stays 1.
  struct Case {
    Vec2 screen;
    float k;
  } cases[] = {
      {{1920, 1080}, 4}, {{1600, 1000}, 4}, {{1280, 720}, 3}, {{1024, 768}, 3}, {{400, 200}, 1}};
  for (const auto& c : cases) {
    Build(c.screen, true, 0);
    SCOPED_TRACE(c.screen.y);
    EXPECT_EQ(filter->PixelType, 0);
    // With the window itself as reference, one canvas unit is one pixel, which keeps the multiples
    // whole.
    EXPECT_EQ(scaler->referenceResolution(), c.screen);
    auto& rect = filter->object().rect();
    EXPECT_EQ(rect.sizeDelta, (Vec2{320 * c.k, 240 * c.k}));
    // The picture is lowered by 8 console lines; canvas y points up, hence the minus. For k = 3
    // that is 24 pixels.
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, -8 * c.k}));
    ExpectRect(image->uvRect(), {0, 0, 1, 1});
    EXPECT_TRUE(tw::GraphicFilterS::isUsePixelPerfect());
    rt->scenes().LoadScene("Boot");
  }
}

TEST_F(Picture, DefaultShowsTheLower93PercentAndChangeCyclesTheLayouts) {
  Build({1280, 720}, false, 0);
  auto& rect = filter->object().rect();
  EXPECT_EQ(filter->PixelType, 1);
  EXPECT_EQ(scaler->referenceResolution(), (Vec2{1136, 640}));
  // 856 units for 320 columns is a scale of 2.675, and 240 * 2.675 = 642, so the console's 4:3
  // shape is kept.
  EXPECT_EQ(rect.sizeDelta, (Vec2{856, 642}));
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
  // Texture v counts from the bottom, so a height of 0.93 cuts the top 7 percent, about 16.8 of
  // the 240 rows, and stretches the rest over the full rectangle.
  ExpectRect(image->uvRect(), {0, 0, 1, 0.93f});

  filter->Change();  // default to fit-width
  EXPECT_EQ(filter->PixelType, 2);
  EXPECT_EQ(scaler->referenceResolution(), (Vec2{1136, 640}));
  EXPECT_EQ(rect.sizeDelta, (Vec2{856, 642}));
  // The same 8 lines as in pixel-perfect, at this layout's scale: 8 * 2.675 = 21.4.
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, -21.4f}));
  ExpectRect(image->uvRect(), {0, 0, 1, 1});
  EXPECT_EQ(tw::Prefs::GetInt("KEY_PIXEL_PERFECT"), 0);

  filter->Change();  // fit-width to pixel-perfect
  EXPECT_EQ(filter->PixelType, 0);
  EXPECT_EQ(tw::Prefs::GetInt("KEY_PIXEL_PERFECT"), 1);
  filter->Change();  // and back to default
  EXPECT_EQ(filter->PixelType, 1);

  // Pixel-perfect switched off in the settings returns to the default layout, not fit-width.
  filter->FitWidth();
  // Storing the setting does not lay anything out by itself; the event on the next line makes the
  // filter act on it.
  tw::GraphicFilterS::SetIsUsePixelPerfect(false);
  tw::EventManager::TriggerEvent("TogglePixelPerfect");
  EXPECT_EQ(filter->PixelType, 1);
}

TEST_F(Picture, FilterModePicksTheMaterialAndTheTextureFiltering) {
  using tw::engine::TextureFilter;
  // The expected index is 2 for mode 2 and 0 for the others, plus 1 when pixel-perfect is on. Mode
  // 1 differs from mode 0 only in its bilinear texture, and mode 5 behaves like mode 0.
  struct Case {
    int mode;
    bool pixelPerfect;
    size_t shader;
    TextureFilter filtering;
  } cases[] = {
      {0, false, 0, TextureFilter::Nearest},  {0, true, 1, TextureFilter::Nearest},
      {1, false, 0, TextureFilter::Bilinear}, {1, true, 1, TextureFilter::Bilinear},
      {2, false, 2, TextureFilter::Nearest},  {2, true, 3, TextureFilter::Nearest},
      {5, false, 0, TextureFilter::Nearest},  {5, true, 1, TextureFilter::Nearest},
  };
  // Built once for the whole table, so each case also has to undo the one before it, such as going
  // from bilinear back to nearest.
  Build({1280, 720}, false, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pixel-perfect " << c.pixelPerfect);
    tw::Prefs::SetInt(tw::GameConfigs::KEY_FILTER_MODE, c.mode);
    tw::GraphicFilterS::SetIsUsePixelPerfect(c.pixelPerfect);
    tw::EventManager::TriggerEvent("ChangeFilter");
    EXPECT_EQ(static_cast<int>(filter->filterMode), c.mode);
    EXPECT_EQ(ShaderIndex(), c.shader);
    EXPECT_EQ(texture->filter(), c.filtering);
  }
  // Scanlines draw lines; the others draw the picture plain.
  EXPECT_EQ(filter->m_ListShader[2]->shader(), tw::engine::Material::Shader::Scanlines);
  EXPECT_EQ(filter->m_ListShader[0]->shader(), tw::engine::Material::Shader::Classic);
}

TEST_F(Picture, DestroyedFilterStopsListening) {
  Build({1280, 720}, false, 0);
  rt->scenes().LoadScene("Boot");
  tw::Prefs::SetInt(tw::GameConfigs::KEY_FILTER_MODE, 2);
  tw::EventManager::TriggerEvent("ChangeFilter");  // would touch a destroyed component
  tw::EventManager::TriggerEvent("TogglePixelPerfect");
  // There is no value to compare: a listener left behind would show as a crash or a sanitizer
  // report in the two events above.
  SUCCEED();
}

}  // namespace

namespace tw::test {
namespace {

// The windows a player plays in, from 4:3 to 21:9.
constexpr Vec2 kWindows[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {1680, 720}};
// The console rows that hold the game's score, wave and lives, and the rows every layout must
// show whole (the cartridge draws what must be read inside them).
constexpr int kHudTop = 17, kHudBottom = 37;
// Both ends are included, so 213 rows are checked. The score band above is used as two edges
// instead: from the top of row 17 to the top of row 37.
constexpr int kShownTop = 18, kShownBottom = 230;

// Where console row edges land on the window, for the picture as laid out now.
struct PictureOnScreen {
  Rect rect;  // pixels, y down
  Rect uv;    // the part of the texture shown, y up from the picture's bottom
  // The window y of the top edge of console row `row` (0 the top row of 240).
  [[nodiscard]] float EdgeY(int row) const {
    // Turns the row into a texture height, then into its share of the visible part. Pixel-perfect
    // at 1280x720 has y 24 and height 720, so row 18 gives v = 0.925 and lands at 24 + 720 * 0.075
    // = 78, the same as 24 + 18 * 3.
    const float v = 1 - row / 240.f;
    return rect.y + rect.h * (1 - (v - uv.y) / uv.h);
  }
  [[nodiscard]] bool RowShown(int row, float windowHeight) const {
    // A row counts as shown only if both its edges lie inside the visible texture part and inside
    // the window; a row cut in half fails. The small margins absorb float rounding.
    const float vTop = 1 - row / 240.f, vBottom = 1 - (row + 1) / 240.f;
    return vBottom >= uv.y - 1e-4f && vTop <= uv.y + uv.h + 1e-4f && EdgeY(row) >= -0.01f &&
           EdgeY(row + 1) <= windowHeight + 0.01f;
  }
};

class PlayLayout : public PlayScene {
 protected:
  // Looked up on each call, so no test holds a pointer to a filter from an earlier scene.
  GraphicFilter& filter() { return *rt->scenes().FindObjectOfType<GraphicFilter>(); }
  PictureOnScreen Picture() {
    // Layout has to run first: the world rectangle still holds the previous position right after
    // the filter changes its sizes.
    engine::UiLayout::Run(rt->scenes(), screen);
    auto* image = filter().object().Get<engine::RawImage>();
    return {filter().object().rect().world, image->uvRect()};
  }
  // A window resized by the player: the host sets the size and the next frame lays out.
  void Resize(Vec2 size) {
    SetScreen(static_cast<int>(size.x), static_cast<int>(size.y));
    rt.Frame();
  }
};

TEST_F(PlayLayout, EveryLayoutShowsTheGamesOwnRowsWholeAndTheButtonsLeaveThemClear) {
  Play();
  // Holds each layout as a pointer to member, so the test can apply it directly without going
  // through the Change cycle or the stored setting.
  struct Layout {
    const char* name;
    void (GraphicFilter::*apply)();
  } layouts[] = {{"default", &GraphicFilter::Noob},
                 {"fit-width", &GraphicFilter::FitWidth},
                 {"pixel-perfect", &GraphicFilter::PixelPerfect}};
  for (Vec2 window : kWindows) {
    Resize(window);
    for (const auto& layout : layouts) {
      SCOPED_TRACE(testing::Message() << layout.name << " at " << window.x << "x" << window.y);
      (filter().*layout.apply)();
      const PictureOnScreen picture = Picture();
      EXPECT_GE(picture.rect.x, -0.01f);
      EXPECT_LE(picture.rect.x + picture.rect.w, window.x + 0.01f);
      for (int row = kShownTop; row <= kShownBottom; ++row)
        ASSERT_TRUE(picture.RowShown(row, window.y)) << "row " << row;
      // The score band spans the picture's full width. In pixel-perfect at 720 lines it runs from
      // 24 + 17 * 3 = 75 to 24 + 37 * 3 = 135.
      const Rect hud{picture.rect.x, picture.EdgeY(kHudTop), picture.rect.w,
                     picture.EdgeY(kHudBottom) - picture.EdgeY(kHudTop)};
      engine::Object* rewind = play().object().FindDeep("Rewind");
      ASSERT_NE(rewind, nullptr);
      for (const char* name : {"PauseButton", "RewindButton", "Label"}) {
        // Searches under Rewind first and falls back to the whole play object, so "Label" means
        // the one beside the rewind button even if another object shares the name.
        engine::Object* control =
            (rewind->FindDeep(name) ? *rewind : play().object()).FindDeep(name);
        ASSERT_NE(control, nullptr) << name;
        const Rect at = control->rect().world;
        EXPECT_GE(at.x, 0) << name;
        EXPECT_GE(at.y, 0) << name;
        EXPECT_LE(at.x + at.w, window.x) << name;
        const Rect overlap = at.Intersect(hud);
        // Touching edges are allowed: the control is clear as soon as the overlap has no width or
        // no height.
        EXPECT_TRUE(overlap.w <= 0 || overlap.h <= 0)
            << name << " covers the score rows: " << at.x << "," << at.y << " " << at.w << "x"
            << at.h << " hud " << hud.x << "," << hud.y << " " << hud.w << "x" << hud.h;
      }
    }
  }
}

TEST_F(PlayLayout, AResizedWindowGetsItsLayoutAgainAndPixelPerfectStaysWhole) {
  // Has to come before Play, since the filter reads it when the scene starts.
  Prefs::SetInt("KEY_PIXEL_PERFECT", 1);
  Play();
  struct Case {
    Vec2 window;
    float k;
  } cases[] = {{{1280, 720}, 3}, {{1920, 1080}, 4}, {{1024, 768}, 3}, {{2560, 1440}, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.y);
    Resize(c.window);
    const PictureOnScreen picture = Picture();
    EXPECT_FLOAT_EQ(picture.rect.w, 320 * c.k);
    EXPECT_FLOAT_EQ(picture.rect.h, 240 * c.k);
    // Window y points down, so the 8 lines are added here. At 1080 with k = 4 that is (1080 - 960)
    // / 2 + 32 = 92.
    EXPECT_FLOAT_EQ(picture.rect.y, (c.window.y - 240 * c.k) / 2 + 8 * c.k);
  }
  // The default layout follows the window too, and stays the default.
  filter().Noob();
  Resize({1680, 720});
  EXPECT_EQ(filter().PixelType, 1);
  // The canvas scales by 720 / 640 = 1.125 here, so 642 units become 722.25 pixels, slightly
  // taller than the window.
  EXPECT_FLOAT_EQ(Picture().rect.h, 642 * 720 / 640.f);
}

}  // namespace
}  // namespace tw::test
