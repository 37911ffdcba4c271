// The sound output over SDL_mixer: effects on free channels, one music track, and the Mixer's
// group volumes applied to both. The device is opened once; with no sound card, a refused device
// or a second AudioSystem in the process, everything runs on in silence and every call is a
// no-op that succeeds. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "platform/Resources.h"
#include "platform/Result.h"

namespace tw::engine {

// The open output, shared by the system and its clips; defined with AudioSystem.
struct AudioDevice;

// A playing effect; -1 is none (silence, or an empty clip).
struct EffectId {
  int channel = -1;
};

class AudioSystem {
 public:
  static constexpr int kChannels = 32;

  // `resources` must outlive the AudioSystem.
  explicit AudioSystem(const platform::Resources& resources);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsSilent() const { return !device_; }

  // Fails for a missing resource or bytes that do not decode; in silence only the former.
  platform::Result<AudioClip> LoadClip(std::string_view path);
  platform::Result<MusicTrack> LoadMusic(std::string_view path);

  // `volume` 0 to 1, scaled by the "SFX" group. Fails when every channel is busy.
  platform::Result<EffectId> PlayEffect(const AudioClip& clip, float volume = 1.0f);
  bool IsEffectPlaying(EffectId effect) const;
  void StopEffect(EffectId effect);

  // Replaces the playing track. Fades in over `fadeInSeconds` of real time when above 0.
  platform::Status PlayMusic(const MusicTrack& track, bool loop, double fadeInSeconds = 0.0);
  void StopMusic(double fadeOutSeconds = 0.0);
  bool IsMusicPlaying() const;
  // The music source's own volume, 0 to 1, scaled by the "Music" group.
  void SetMusicVolume(float volume);
  float MusicVolume() const { return musicVolume_; }

  Mixer& GetMixer() { return mixer_; }
  // Once per frame: advances the mixer's transition and applies its levels.
  void Update(double deltaSeconds);

 private:
  void ApplyVolumes();

  const platform::Resources& resources_;
  std::shared_ptr<AudioDevice> device_;  // shared with the clips, which must close before it
  Mixer mixer_;
  MusicTrack playing_;  // kept alive while SDL_mixer streams it
  float musicVolume_ = 1.0f;
  std::vector<float> effectVolumes_;
  int appliedMusic_ = -1;
  std::vector<int> appliedEffects_;
};

}  // namespace tw::engine
