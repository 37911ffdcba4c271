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
    rt->scenes().UnloadAll();
    tw::EventManager::Clear();
  }

 protected:
  Picture() {
    rt->scenes().Register("Boot", [](tw::engine::Scene&) {});
    rt->scenes().LoadScene("Boot");
  }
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
  struct Case {
    Vec2 screen;
    float k;
  } cases[] = {
      {{1920, 1080}, 4}, {{1600, 1000}, 4}, {{1280, 720}, 3}, {{1024, 768}, 3}, {{400, 200}, 1}};
  for (const auto& c : cases) {
    Build(c.screen, true, 0);
    SCOPED_TRACE(c.screen.y);
    EXPECT_EQ(filter->PixelType, 0);
    EXPECT_EQ(scaler->referenceResolution(), c.screen);
    auto& rect = filter->object().rect();
    EXPECT_EQ(rect.sizeDelta, (Vec2{320 * c.k, 240 * c.k}));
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
  EXPECT_EQ(rect.sizeDelta, (Vec2{856, 642}));
  EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
  ExpectRect(image->uvRect(), {0, 0, 1, 0.93f});

  filter->Change();  // default to fit-width
  EXPECT_EQ(filter->PixelType, 2);
  EXPECT_EQ(scaler->referenceResolution(), (Vec2{1136, 640}));
  EXPECT_EQ(rect.sizeDelta, (Vec2{856, 642}));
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
  tw::GraphicFilterS::SetIsUsePixelPerfect(false);
  tw::EventManager::TriggerEvent("TogglePixelPerfect");
  EXPECT_EQ(filter->PixelType, 1);
}

TEST_F(Picture, FilterModePicksTheMaterialAndTheTextureFiltering) {
  using tw::engine::TextureFilter;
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
  SUCCEED();
}

}  // namespace
