// One pooled effect player under the AudioController. It counts its clip's length down by its own
// clock and is free again when that reaches zero, whatever the output is doing. Main thread only.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace tw {

class AudioElement : public engine::Component {
 public:
  // Refused (false) while a clip is still counting down.
  bool Play(const engine::AudioClip& clip);
  [[nodiscard]] bool IsPlaying() const { return isPlaying; }
  [[nodiscard]] float TimeRemain() const { return timeRemain; }

  // The output it plays on; the controller sets it when it makes the player.
  void SetOutput(engine::AudioSystem* output) { audioSource = output; }

 protected:
  void Update() override;

 private:
  engine::AudioSystem* audioSource = nullptr;  // owned by the AudioController
  bool isPlaying = false;
  float timeRemain = 0;
};

}  // namespace tw
