// What scenes, dialogs and the scene fade ask of the music and effect player. Main thread only.
#pragma once

#include "engine/audio/AudioClip.h"
#include "frame/MusicClip.h"

namespace tw {

class IAudioController {
 public:
  virtual ~IAudioController() = default;
  virtual void FadeUp(float time) = 0;
  virtual void FadeDown(float time) = 0;
  virtual void PlayMusic(const MusicClip& clip) = 0;
  virtual void PlaySfx(const engine::AudioClip& clip) = 0;
  virtual void SetMusicValue(float value) = 0;
};

}  // namespace tw
