// One pooled effect player under the AudioController. It counts its clip's length down by its own
// clock and is free again when that reaches zero, whatever the output is doing. Main thread only.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

class AudioController;

class AudioElement : public engine::Component {
 public:
  // Refused (false) while a clip is still counting down.
  bool Play(const engine::AudioClip& clip);
  [[nodiscard]] bool IsPlaying() const { return isPlaying; }
  [[nodiscard]] float TimeRemain() const { return timeRemain; }

  // The controller whose output it plays on; set when the controller makes the player.
  void SetOwner(AudioController& owner) { owner_ = &owner; }

 protected:
  void Update() override;

 private:
  engine::Ref<AudioController> owner_;
  bool isPlaying = false;
  float timeRemain = 0;
};

}  // namespace tw
