// The app's one music and effect player. Music plays on one source and changes track with a
// cross-fade between two mixer snapshots; effects play on a pool of AudioElement players that
// grows on demand and never shrinks. It does not look at the sound setting: callers test
// GameManager::SOUND_ENABLE first (BaseGameScene::PlayMusic and PlaySfx do). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "frame/AudioElement.h"
#include "frame/CindralSingleton.h"
#include "frame/IAudioController.h"
#include "frame/SFX_ID.h"

namespace tw {

class AudioController : public CindralSingleton<AudioController>, public IAudioController {
 public:
  static constexpr const char* MUS_KEY = "music_on";
  static constexpr const char* kVolumeDown = "volumeDown";
  static constexpr const char* kVolumeUp = "volumeUp";
  // The packaged effects, in SFX_ID order, and the menu's music.
  static constexpr std::array<const char*, 5> kSfxPaths = {"Sounds/SFX_SELECT", "Sounds/SFX_CANCEL",
                                                           "Sounds/SFX_OPEN", "Sounds/SFX_CLOSE",
                                                           "Sounds/SFX_POP"};
  static constexpr const char* kMenuMusicPath = "Music/MenuTheme";

  AudioController();
  ~AudioController() override;

  // The app's one sound output, which the host owns and advances each frame; set before the
  // first scene loads, cleared (none) before the output goes. Without it the controller opens and
  // advances an output of its own.
  static void UseOutput(engine::AudioSystem* output) { sharedOutput_ = output; }
  // The output in use; none when the device offers nothing to load sound from.
  [[nodiscard]] engine::AudioSystem* output() const {
    return ownOutput_ ? ownOutput_.get() : sharedOutput_;
  }

  // --- IAudioController
  void FadeUp(float time) override;
  void FadeDown(float time) override;
  void PlayMusic(const MusicClip& sound) override;
  void PlaySfx(const engine::AudioClip& clip) override;
  void SetMusicValue(float value) override;

  void PlaySfx(SFX_ID id) { PlaySfxIndex(static_cast<int>(id)); }
  // Plays nothing for an index past the clips or an unset clip; a player is still chosen first.
  void PlaySfxIndex(int id);
  void StopMusic();

  void TurnOn();
  void TurnOff();
  [[nodiscard]] bool IsTurnOn() const;
  [[nodiscard]] float GetValue() const;

  // A music clip from the packaged resources; empty when it is missing or does not decode.
  [[nodiscard]] MusicClip LoadMusic(std::string_view path);

  // Raised with the effect's index each time PlaySfx(id) plays one.
  engine::Signal<int> sfxPlayed;

  // --- what tests and the menus read
  [[nodiscard]] bool isTransition() const { return isTransition_; }
  [[nodiscard]] const std::vector<engine::Ref<AudioElement>>& elements() const { return elements_; }
  // The path of the clip on the music source, and whether it was started and not stopped since.
  [[nodiscard]] const std::string& CurrentMusic() const { return musicClip_.path; }
  [[nodiscard]] bool IsMusicPlaying() const { return musicPlaying_; }
  [[nodiscard]] float MusicVolume() const { return musicVolume_; }
  [[nodiscard]] engine::Mixer& mixer() {
    auto* out = output();
    return out ? out->GetMixer() : fallbackMixer_;
  }
  [[nodiscard]] float fadeTime() const { return fadeTime_; }
  // Replaces one effect clip; for tests and for scenes that bring their own sounds.
  void SetSfxClip(SFX_ID id, engine::AudioClip clip);

 protected:
  void RegisterInstance() override;
  void Update() override;

 private:
  engine::Task CrossFade(MusicClip next);
  AudioElement& FindFreeElement();
  void AddSnapshots();

  static inline engine::AudioSystem* sharedOutput_ = nullptr;  // owned by the host

  std::unique_ptr<engine::AudioSystem> ownOutput_;
  engine::Mixer fallbackMixer_;  // when the device offers no resources to load sound from
  float fadeTime_ = 0.3f;
  MusicClip musicClip_;
  bool musicPlaying_ = false;
  float musicVolume_ = 1;
  std::vector<engine::Ref<AudioElement>> elements_;
  std::array<engine::AudioClip, 5> sfxClip_;
  std::array<bool, 5> sfxSet_{};
  bool isTransition_ = false;
};

}  // namespace tw
