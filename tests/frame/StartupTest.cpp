/*
 * Drives the opening scenes on a fake device with stepped frames: the logo video leads to Splash,
 * and the loading scene to Game. Those two are bare marker scenes here, so reaching one shows only
 * that the scene change happened. The fixture installs the video codecs before a test loads a
 * scene and takes them out again when it is destroyed. Two further tests stand alone: one steps a
 * flip-book image through its sprites, the other reads the density from the display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "frame/GameConfigs.h"
#include "frame/GetInfoNativeDevice.h"
#include "frame/LoadingEffect.h"
#include "frame/views/FrameViews.h"
#include "platform/desktop/ModuleVideoCodecs.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace tw {
namespace {

class Startup : public ::testing::Test {
 public:
  // The body runs before the members are destroyed, so the engine lets go of the codecs' address
  // while they still exist.
  ~Startup() override { engine::SetVideoCodecs(nullptr); }

 protected:
  Startup() {
    engine::SetVideoCodecs(&codecs);
    auto& scenes = runtime->scenes();
    scenes.Register("Logo", [](engine::Scene& s) { BuildLogoScene(s); });
    scenes.Register("Loading", [](engine::Scene& s) { BuildLoadingScene(s); });
    scenes.Register("Splash", [](engine::Scene& s) { s.CreateRoot("SplashMarker"); });
    scenes.Register("Game", [](engine::Scene& s) { s.CreateRoot("GameMarker"); });
  }

  std::string Scene() { return runtime->scenes().activeScene()->name(); }
  engine::VideoPlayer* Video() { return runtime->scenes().FindObjectOfType<engine::VideoPlayer>(); }
  // Frames of 1/60 s until `scene` is active or `seconds` have passed; the seconds it took.
  double RunUntil(const std::string& scene, double seconds) {
    double t = 0;
    while (Scene() != scene && t < seconds) {
      // Gives the decoder its turn before each frame: the stepped clock does not follow real time
      // and could otherwise run ahead of it.
      if (auto* video = Video()) video->WaitForDecoder(10);
      runtime.Frame(1.0 / 60);
      t += 1.0 / 60;
    }
    return t;
  }

  // Members are destroyed in reverse order: the runtime first, with whatever video its scenes
  // still hold, then the codecs, then the device.
  test::FakeDevice device;
  platform::desktop::ModuleVideoCodecs codecs;
  test::SteppedRuntime runtime;
};

TEST_F(Startup, TheLogoPlaysToItsEndThenSplashOpensAndTheScreenStaysAwake) {
  runtime->scenes().LoadScene("Logo");
  // A frame of zero length runs the scene once without using up any of the video's time.
  runtime.Frame(0);
  EXPECT_EQ(device.device().screen->sleepTimeout(), platform::Screen::SleepTimeout::NeverSleep);
  ASSERT_NE(Video(), nullptr);
  // At 1/60 s a frame, 1.6 s is 96 frames; the bounds below allow roughly 84 to 120. The limit of
  // 5 only ends a run that never gets there.
  const double took = RunUntil("Splash", 5);
  EXPECT_EQ(Scene(), "Splash");
  EXPECT_GT(took, 1.4);  // the whole video, which lasts 1.6 s
  EXPECT_LT(took, 2.0);
  runtime.Run(1);
  EXPECT_EQ(Scene(), "Splash");  // opened once
}

TEST_F(Startup, ALogoVideoThatCannotPlayIsSkipped) {
  engine::SetVideoCodecs(nullptr);  // a device without decoders
  runtime->scenes().LoadScene("Logo");
  // A run that never reaches Splash returns about 1, so this one bound checks both that it opens
  // and that it does so within some six frames.
  EXPECT_LT(RunUntil("Splash", 1), 0.1);
}

TEST_F(Startup, LoadingFreesUnusedTexturesAndOpensTheGameOnce) {
  auto held = engine::Texture::Load("Textures/Loading/Loading_0.svg");
  { auto unused = engine::Texture::Load("Textures/Loading/Loading_1.svg"); }
  runtime->scenes().LoadScene("Loading");
  EXPECT_LT(RunUntil("Game", 1), 0.2);
  // Compares the texture itself, not its content: a reload after a wrongful release would give a
  // different object.
  EXPECT_EQ(engine::Texture::Load("Textures/Loading/Loading_0.svg"), held);  // still held
}

TEST(LoadingEffectFlipBook, ShowsItsSpritesInTurnEveryFifthOfASecond) {
  test::SteppedRuntime runtime;
  runtime->scenes().Register("Flip", [](engine::Scene&) {});
  runtime->scenes().LoadScene("Flip");
  engine::Object& holder = runtime->scenes().activeScene()->CreateRoot("Holder");
  // Inactive while it is put together, so that the image and the sprites are in place before the
  // effect is first enabled.
  holder.SetActive(false);
  auto& image = holder.Add<engine::Image>();
  auto& effect = holder.Add<LoadingEffect>();
  effect._image = engine::Ref<engine::Image>(&image);
  std::vector<std::shared_ptr<engine::Texture>> sprites;
  for (auto color : {engine::Color{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}})
    sprites.push_back(engine::Texture::Solid(color));
  effect._sprite = sprites;
  holder.SetActive(true);  // shows the first at once
  std::vector<int> shown;
  // Finds the sprite by identity; -1 means that the image shows none of the three.
  auto index = [&] {
    for (size_t i = 0; i < sprites.size(); ++i)
      if (image.sprite() == sprites[i]) return static_cast<int>(i);
    return -1;
  };
  // The samples fall at 0.1, 0.3, 0.5, 0.7 and 0.9 s, the changes at 0.2, 0.4, 0.6 and 0.8 s; the
  // third change wraps from sprite 2 back to 0.
  runtime.Run(0.1);  // samples half-way between the changes
  shown.push_back(index());
  for (int step = 0; step < 4; ++step) {
    runtime.Run(0.2);
    shown.push_back(index());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
  holder.SetActive(false);
  EXPECT_FALSE(image.enabled());
  runtime.Run(0.5);
  EXPECT_EQ(index(), 1);  // stopped with its object

  LoadingEffect empty;  // an empty list changes nothing
  empty.ChangeImage();
  EXPECT_EQ(empty._index, 0);
}

TEST(NativeDensity, ComesFromTheDisplayOrStaysOne) {
  test::FakeDevice device;
  GetInfoNativeDevice::getNativeRender();
  EXPECT_FLOAT_EQ(GameConfigs::nativeRender, 1.0f);  // the display reports no density
  device.device().screen->SetDpi(320);
  GetInfoNativeDevice::getNativeRender();
  EXPECT_FLOAT_EQ(GameConfigs::nativeRender, 2.0f);
}

}  // namespace
}  // namespace tw
