// The music cross-fade and the pool of effect players.
#include "dialogs/DialogFixture.h"

namespace tw::test {
namespace {

// Loading the menu in SetUp wakes the scene's AudioController, so instance() can be dereferenced
// in each test body.
class Audio : public DialogFixture {
 protected:
  void SetUp() override { StartMenu(); }
  AudioController& audio() { return *AudioController::instance(); }
  MusicClip Clip(const char* path) { return {path, {}}; }
};

TEST_F(Audio, ASecondTrackStopsTheFirstCrossFade) {
  audio().PlayMusic(Clip("Music/A"));
  rt.Run(0.1);
  // B is asked for 0.1 s into A's own transition. The checks then fall about 0.35 s and 0.7 s
  // after this call, so B must be current by the first and the whole fade over by the second.
  audio().PlayMusic(Clip("Music/B"));
  EXPECT_TRUE(audio().isTransition());
  rt.Run(0.35);
  EXPECT_EQ(audio().CurrentMusic(), "Music/B") << "the new clip starts at the midpoint";
  rt.Run(0.35);
  EXPECT_FALSE(audio().isTransition());
  EXPECT_EQ(audio().mixer().Snapshot(), AudioController::kVolumeUp);
  EXPECT_FLOAT_EQ(audio().mixer().Volume(engine::kMusicGroup), 1.f);
}

TEST_F(Audio, EffectPlayersArePooled) {
  const size_t before = audio().elements().size();
  // No frame runs between the three calls, so no player can come free and the pool has to grow by
  // exactly three.
  for (int i = 0; i < 3; ++i) audio().PlaySfx(SFX_ID::SELECT);
  EXPECT_EQ(audio().elements().size(), before + 3) << "one player per effect in one frame";
  rt.Run(1);  // all free again
  std::vector<int> played;
  audio().sfxPlayed.Add([&](int id) { played.push_back(id); });
  audio().PlaySfxIndex(7);
  EXPECT_TRUE(played.empty());
  // Counted after PlaySfxIndex, so a player which that call might have added is not mistaken for
  // growth caused by POP.
  const size_t pool = audio().elements().size();
  audio().PlaySfx(SFX_ID::POP);
  EXPECT_EQ(audio().elements().size(), pool) << "a free player is reused";
  EXPECT_TRUE(audio().elements().back()->IsPlaying()) << "the last free one";
}

TEST_F(Audio, MusicVolumeIsStoredApartFromTheSwitch) {
  audio().SetMusicValue(0.4f);
  // The fallback passed here is 1, so a value that was never stored cannot pass for 0.4.
  EXPECT_FLOAT_EQ(device.settings->GetFloat(AudioController::MUS_KEY, 1), 0.4f);
  EXPECT_TRUE(audio().IsTurnOn());
  EXPECT_FLOAT_EQ(audio().GetValue(), 0.4f);
  audio().TurnOff();
  EXPECT_FALSE(audio().IsTurnOn());
  EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.4f);
}

TEST_F(Audio, ThePackagedSoundsAndMusicLoad) {
  auto& resources = *device.device().resources;
  for (const char* path : AudioController::kSfxPaths) EXPECT_TRUE(resources.Exists(path)) << path;
  EXPECT_FALSE(audio().LoadMusic(AudioController::kMenuMusicPath).IsEmpty());
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

class HostAudio : public DialogFixture {};

TEST_F(HostAudio, TheControllerPlaysOnTheHostsOutput) {
  engine::AudioSystem host(*device.device().resources);
  // Set before StartMenu, because the controller wakes during that scene load and is expected to
  // take this output rather than one of its own.
  AudioController::UseOutput(&host);
  StartMenu();
  auto& audio = *AudioController::instance();
  EXPECT_EQ(audio.output(), &host);
  EXPECT_EQ(&audio.mixer(), &host.GetMixer());
  audio.SetMusicValue(0.25f);
  EXPECT_FLOAT_EQ(host.MusicVolume(), 0.25f);
  // The output is set through a static call and host is a local, so it is withdrawn before host
  // goes out of scope.
  AudioController::UseOutput(nullptr);
}

}  // namespace
}  // namespace tw::test
