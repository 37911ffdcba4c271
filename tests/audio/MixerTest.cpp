#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include "platform/ManualClock.h"

namespace tw::engine {
namespace {

class MixerSnapshots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mixer.AddSnapshot("volumeDown", {{"Music", 0.0f}}).ok());
    ASSERT_TRUE(mixer.AddSnapshot("volumeUp", {{"Music", 1.0f}, {"SFX", 1.0f}}).ok());
    ASSERT_TRUE(mixer.AddSnapshot("Paused", {{"Music", 0.2f}, {"SFX", 0.5f}}).ok());
  }
  // The frame loop passes the time since the last frame.
  void Frame(double seconds) {
    const double before = clock.Now();
    clock.Advance(seconds);
    mixer.Advance(clock.Now() - before);
  }
  platform::ManualClock clock;
  Mixer mixer;
};

TEST_F(MixerSnapshots, TransitionMovesLinearlyOverSteppedTime) {
  ASSERT_TRUE(mixer.TransitionTo("Paused", 0.4).ok());
  EXPECT_EQ(mixer.Snapshot(), "Paused");
  const struct {
    double frame;
    float music;
    float sfx;
    bool running;
  } steps[] = {
      {0.0, 1.0f, 1.0f, true},     {0.1, 0.8f, 0.875f, true}, {0.1, 0.6f, 0.75f, true},
      {0.15, 0.3f, 0.5625f, true}, {0.1, 0.2f, 0.5f, false},  {1.0, 0.2f, 0.5f, false},
  };
  for (const auto& step : steps) {
    Frame(step.frame);
    EXPECT_NEAR(mixer.Volume(kMusicGroup), step.music, 1e-5) << clock.Now();
    EXPECT_NEAR(mixer.Volume(kSfxGroup), step.sfx, 1e-5) << clock.Now();
    EXPECT_EQ(mixer.InTransition(), step.running) << clock.Now();
  }
}

TEST_F(MixerSnapshots, CrossFadeInterruptedHalfWaySetsOffFromWhereItGot) {
  // The music cross-fade: down over 0.3 s, then up; a second change comes 0.1 s into the first.
  ASSERT_TRUE(mixer.TransitionTo("volumeDown", 0.3).ok());
  Frame(0.15);
  EXPECT_NEAR(mixer.Volume(kMusicGroup), 0.5f, 1e-5);
  ASSERT_TRUE(mixer.TransitionTo("volumeDown", 0.3).ok());
  Frame(0.15);
  EXPECT_NEAR(mixer.Volume(kMusicGroup), 0.25f, 1e-5);
  Frame(0.15);
  EXPECT_EQ(mixer.Volume(kMusicGroup), 0.0f);
  ASSERT_TRUE(mixer.TransitionTo("volumeUp", 0.3).ok());
  Frame(0.3);
  EXPECT_EQ(mixer.Volume(kMusicGroup), 1.0f);
  EXPECT_EQ(mixer.Volume(kSfxGroup), 1.0f);  // a group the snapshot left out kept its level
}

TEST_F(MixerSnapshots, ZeroTimeAppliesAtOnceAndBadNamesFail) {
  ASSERT_TRUE(mixer.TransitionTo("Paused", 0.0).ok());
  EXPECT_FALSE(mixer.InTransition());
  EXPECT_EQ(mixer.Volume(kSfxGroup), 0.5f);

  EXPECT_FALSE(mixer.TransitionTo("Missing", 1.0).ok());
  EXPECT_EQ(mixer.Snapshot(), "Paused");
  EXPECT_FALSE(mixer.AddSnapshot("Odd", {{"Voices", 1.0f}}).ok());
  mixer.AddGroup("Voices", 0.7f);
  EXPECT_TRUE(mixer.AddSnapshot("Odd", {{"Voices", 3.0f}}).ok());  // clamped to 1
  ASSERT_TRUE(mixer.TransitionTo("Odd", 0.0).ok());
  EXPECT_EQ(mixer.Volume("Voices"), 1.0f);
  EXPECT_EQ(mixer.Volume("Nothing"), 1.0f);
}

}  // namespace
}  // namespace tw::engine
