/*
 * Tests the menu's widgets by running scenes frame by frame on a stepped runtime. The background
 * tests hold the video decoder behind a gate, so each test decides at which moment of scene time
 * the video becomes ready, and then look at whether playback starts. The item tests share a small
 * scene with an event system and call the widgets directly, checking pointer forwarding, text
 * lookup and vertex colouring.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "frame/EventSystemV2.h"
#include "frame/GameManager.h"
#include "menu/MenuWidgets.h"
#include "platform/desktop/ModuleVideoCodecs.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace tw {
namespace {

// The real decoders, held shut until the test opens them: a video that takes its time to prepare.
class GatedCodecs final : public platform::VideoCodecs {
 public:
  platform::Result<std::unique_ptr<platform::VideoDecoder>> Open(
      std::vector<uint8_t> bytes) override {
    std::unique_lock held(lock_);
    // The wait gives up the lock while it sleeps, which lets OpenGate set the flag. The predicate
    // covers a gate opened before this call: it then passes without waiting.
    gate_.wait(held, [this] { return open_; });
    return real_.Open(std::move(bytes));
  }
  void OpenGate() {
    std::lock_guard guard(lock_);
    open_ = true;
    gate_.notify_all();
  }

 private:
  platform::desktop::ModuleVideoCodecs real_;
  std::mutex lock_;
  std::condition_variable gate_;
  // Goes from false to true once and is not reset, so every later Open passes straight through.
  bool open_ = false;
};

class MenuBackground : public ::testing::Test {
 protected:
  MenuBackground() {
    engine::SetVideoCodecs(&codecs);
    runtime->scenes().Register("MainMenu", [this](engine::Scene& s) {
      s.CreateRoot("GameManager").Add<GameManager>();
      engine::Object& screen = s.CreateRoot("Background");
      screen.Add<engine::RawImage>();
      // Null until LoadScene has run this builder, so a test must load the scene before it uses
      // the player.
      player = &screen.Add<engine::VideoPlayer>();
      screen.Add<SlideShowController>().videoController = engine::Ref<engine::VideoPlayer>(player);
    });
  }

 public:
  ~MenuBackground() override {
    // The destructor body runs before the members are destroyed, so the gate is open by the time
    // the runtime goes. A thread still waiting in Open would otherwise never return.
    codecs.OpenGate();  // lets a player that is still preparing stop
    engine::SetVideoCodecs(nullptr);
  }

 protected:
  // Takes an absolute time since the test began, not a duration: RunTo(2.9) after RunTo(2.5) runs
  // four frames. The small tolerance absorbs rounding, since ten additions of 0.1 give slightly
  // less than 1 and would otherwise cost an extra frame.
  void RunTo(double seconds) {
    while (now < seconds - 1e-9) {
      runtime.Frame(0.1);
      now += 0.1;
    }
  }

  test::FakeDevice device;
  // Declared before the runtime and so destroyed after it, which keeps the codecs alive while the
  // runtime shuts down.
  GatedCodecs codecs;
  test::SteppedRuntime runtime;
  engine::VideoPlayer* player = nullptr;
  double now = 0;
};

TEST_F(MenuBackground, AVideoPreparedAfterThreeSecondsPlaysAtTheThirdCheckSilentWhenSoundIsOff) {
  (void)device.settings->SetInt("SoundSetting", 0);
  runtime->scenes().LoadScene("MainMenu");
  EXPECT_TRUE(player->GetDirectAudioMute(0));
  RunTo(2.5);
  EXPECT_FALSE(player->isPlaying());
  codecs.OpenGate();
  // Waiting here runs no frames, so scene time stays at 2.5 s.
  ASSERT_TRUE(player->WaitForDecoder(10));
  RunTo(2.9);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());  // prepared, but the next check is at 3 s
  RunTo(3.2);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(MenuBackground, AVideoNotPreparedWithinFourteenSecondsNeverPlays) {
  runtime->scenes().LoadScene("MainMenu");
  EXPECT_FALSE(player->GetDirectAudioMute(0));
  RunTo(14.5);
  codecs.OpenGate();
  ASSERT_TRUE(player->WaitForDecoder(10));
  // Leaves 5.5 s more of frames in which a late start would show.
  RunTo(20);
  EXPECT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
}

class MenuItems : public ::testing::Test {
 protected:
  MenuItems() {
    runtime->scenes().Register(
        "Menu", [](engine::Scene& s) { s.CreateRoot("EventSystem").Add<EventSystemV2>(); });
    runtime->scenes().LoadScene("Menu");
  }
  engine::Object& Root(const char* name) {
    return runtime->scenes().activeScene()->CreateRoot(name);
  }
  test::SteppedRuntime runtime;
};

TEST_F(MenuItems, PressureForwardingFollowsTheFingerAndAnUnknownOneReadsAsFullPressure) {
  auto& item = Root("Item").Add<SlideShowItem>();
  std::vector<int32_t> released;
  std::vector<SlideShowItem::PointerEvent> events;
  item.onDeepTouchReleased.Add([&](SlideShowItem&, int32_t id) { released.push_back(id); });
  item.itemClicked.Add([&](SlideShowItem&, SlideShowItem::PointerEvent e,
                           engine::PointerEventData&) { events.push_back(e); });
  engine::PointerEventData data;
  data.pointerId = 3;
  // The id reported is -1, not the 3 in the event data, because no touch was being followed.
  item.OnPointerEvent(SlideShowItem::PointerEvent::UP, data);  // an up without a down
  EXPECT_EQ(released, (std::vector<int32_t>{-1}));

  auto* helper = TouchPressureHelper::Instance();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(TouchPressureHelper::Instance(), helper);  // one per scene
  EXPECT_FLOAT_EQ(helper->getPressure(42), 1.0f);
  EXPECT_EQ(helper->getTouchID(42), -1);
  EXPECT_FALSE(helper->touchPressureSupported());

  // A finger that is really down, pressing at 0.6.
  engine::PointerEvent down{5, engine::PointerEvent::Phase::Down, {10, 10}};
  down.pressure = 0.6f;
  down.reportsPressure = true;
  // Pressure is looked up by finger id, so the injected id must match the pointerId given to the
  // item below.
  engine::EventSystem::current()->Inject(down);
  data.pointerId = 5;
  item.OnPointerEvent(SlideShowItem::PointerEvent::DOWN, data);
  EXPECT_EQ(item.current3DTouchID, 5);
  EXPECT_TRUE(helper->touchPressureSupported());
  // Starts outside the range of a pressure ratio, so a handler that was not called fails the
  // check.
  float pressed = -1;
  item.onDeepTouch.Add([&](SlideShowItem&, int32_t, float ratio) { pressed = ratio; });
  runtime.Frame();
  EXPECT_FLOAT_EQ(pressed, 0.6f);
  item.OnPointerEvent(SlideShowItem::PointerEvent::UP, data);
  EXPECT_EQ(released.back(), 5);
  EXPECT_EQ(item.current3DTouchID, -1);
  // The up without a down, the down and the final up.
  EXPECT_EQ(events.size(), 3u);  // every event is forwarded
}

TEST_F(MenuItems, ALocalizedTextShowsItsTranslationOrTheKeyItself) {
  engine::Object& label = Root("Label");
  // Kept inactive while it is built, so that the key is set before the label becomes active.
  label.SetActive(false);
  auto& text = label.Add<engine::Text>();
  label.Add<LocalizedText>().keyValue = "_NO_SUCH_KEY_ANYWHERE";
  label.SetActive(true);
  EXPECT_EQ(text.text(), "_NO_SUCH_KEY_ANYWHERE");
}

TEST_F(MenuItems, AGradientColoursBottomToTopAndLeavesTheGivenGeometry) {
  engine::Object& quad = Root("Quad");
  auto& mesh = quad.Add<engine::Mesh>();
  auto& gradient = quad.Add<Gradient>();
  gradient.bottomColor = {0, 0, 0, 255};
  gradient.topColor = {200, 100, 50, 255};
  // The fifth point belongs to no triangle. At y = 5 of 0 to 10 it samples the halfway colour:
  // 200, 100, 50 over black gives 100, 50, 25.
  std::vector<engine::MeshPoint> v = {{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}, {{5, 5}}};
  mesh.SetGeometry(v, {0, 1, 2, 0, 2, 3});
  auto colored = mesh.vertices();
  gradient.ModifyMesh(colored);
  EXPECT_EQ(colored[0].color, gradient.bottomColor);
  EXPECT_EQ(colored[1].color, gradient.bottomColor);
  EXPECT_EQ(colored[2].color, gradient.topColor);
  EXPECT_EQ(colored[3].color, gradient.topColor);
  EXPECT_EQ(colored[4].color, (engine::Color{100, 50, 25, 255}));
  EXPECT_EQ(mesh.vertices()[2].color, engine::Color::White());  // drawn on a copy

  gradient.SetEnabled(false);  // an inactive effect changes nothing
  auto plain = mesh.vertices();
  gradient.ModifyMesh(plain);
  EXPECT_EQ(plain[2].color, engine::Color::White());
}

}  // namespace
}  // namespace tw
