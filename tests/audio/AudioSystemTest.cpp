#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/TempFolder.h"
#include "platform/desktop/AssetResources.h"

namespace tw::engine {
namespace {

// A mono 16-bit WAV of `samples` samples of silence.
std::string Wav(uint32_t rate, uint32_t samples) {
  std::string wav;
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&](uint16_t v) {
    wav.push_back(static_cast<char>(v));
    wav.push_back(static_cast<char>(v >> 8));
  };
  wav += "RIFF";
  u32(36 + samples * 2);
  wav += "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  wav += "data";
  u32(samples * 2);
  wav.append(samples * 2, '\0');
  return wav;
}

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Never a real sound card, whoever runs the test.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder.Write("Sounds/pop.wav", Wav(22050, 11025));  // half a second
    folder.Write("Sounds/broken.wav", "RIFF not really");
    folder.Write("Music/theme.wav", Wav(22050, 44100));
  }
  testing::TempFolder folder;
  platform::desktop::AssetResources resources{folder.path()};
  platform::ScopedLogSink quiet{[](platform::LogLevel, std::string_view, std::string_view) {}};
};

TEST_F(Audio, PlaysEffectsAndMusicWithTheMixerLevels) {
  AudioSystem audio(resources);
  ASSERT_FALSE(audio.IsSilent()) << "the dummy driver should open";

  auto pop = audio.LoadClip("Sounds/pop");
  ASSERT_TRUE(pop.ok()) << pop.error();
  EXPECT_NEAR(pop->LengthSeconds(), 0.5, 0.01);
  EXPECT_FALSE(audio.LoadClip("Sounds/broken").ok());
  EXPECT_FALSE(audio.LoadClip("Sounds/missing").ok());

  auto first = audio.PlayEffect(*pop, 0.5f);
  auto second = audio.PlayEffect(*pop);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(first->channel, second->channel);  // each on a free channel
  EXPECT_TRUE(audio.IsEffectPlaying(*first));
  EXPECT_EQ(Mix_Volume(first->channel, -1), 64);

  // The SFX group scales every effect as the mixer moves.
  ASSERT_TRUE(audio.GetMixer().AddSnapshot("Paused", {{"SFX", 0.5f}, {"Music", 0.0f}}).ok());
  ASSERT_TRUE(audio.GetMixer().TransitionTo("Paused", 1.0).ok());
  audio.Update(0.5);
  EXPECT_EQ(Mix_Volume(first->channel, -1), 48);   // 0.5 * 0.75
  EXPECT_EQ(Mix_Volume(second->channel, -1), 96);  // 1.0 * 0.75
  audio.StopEffect(*first);
  EXPECT_FALSE(audio.IsEffectPlaying(*first));

  auto theme = audio.LoadMusic("Music/theme");
  ASSERT_TRUE(theme.ok()) << theme.error();
  ASSERT_TRUE(audio.PlayMusic(*theme, /*loop=*/true).ok());
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.SetMusicVolume(0.8f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 51);  // 0.8 * 0.5 of the way down
  audio.Update(0.5);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
}

void ExpectSilentButWorking(AudioSystem& audio) {
  EXPECT_TRUE(audio.IsSilent());
  auto pop = audio.LoadClip("Sounds/pop");
  ASSERT_TRUE(pop.ok());
  EXPECT_FALSE(audio.LoadClip("Sounds/missing").ok());  // a missing resource is still an error
  auto effect = audio.PlayEffect(*pop);
  ASSERT_TRUE(effect.ok());
  EXPECT_FALSE(audio.IsEffectPlaying(*effect));
  auto theme = audio.LoadMusic("Music/theme");
  ASSERT_TRUE(theme.ok());
  EXPECT_TRUE(audio.PlayMusic(*theme, true, 0.3).ok());
  EXPECT_FALSE(audio.IsMusicPlaying());
  audio.StopMusic(0.3);
  audio.Update(0.016);
}

TEST_F(Audio, RefusedDeviceRunsOnInSilence) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSystem audio(resources);
  ExpectSilentButWorking(audio);
}

TEST_F(Audio, SecondSystemInTheProcessIsSilentAndTheFirstKeepsPlaying) {
  AudioSystem first(resources);
  ASSERT_FALSE(first.IsSilent());
  auto pop = first.LoadClip("Sounds/pop");
  ASSERT_TRUE(pop.ok());
  {
    AudioSystem second(resources);
    ExpectSilentButWorking(second);
  }
  auto effect = first.PlayEffect(*pop);
  ASSERT_TRUE(effect.ok());
  EXPECT_TRUE(first.IsEffectPlaying(*effect));
}

TEST_F(Audio, ClipsMayOutliveTheSystem) {
  AudioClip kept;
  {
    AudioSystem audio(resources);
    auto pop = audio.LoadClip("Sounds/pop");
    ASSERT_TRUE(pop.ok());
    kept = *pop;
    ASSERT_TRUE(audio.PlayEffect(kept).ok());
  }
  EXPECT_FALSE(kept.IsEmpty());  // freed later, before the device closes
}

}  // namespace
}  // namespace tw::engine
