#include "frame/AudioElement.h"

#include "engine/core/Runtime.h"
#include "frame/AudioController.h"

namespace tw {

bool AudioElement::Play(const engine::AudioClip& clip) {
  if (isPlaying) return false;
  isPlaying = true;
  if (auto* owner = owner_.get())
    if (auto* out = owner->output()) (void)out->PlayEffect(clip);
  timeRemain = static_cast<float>(clip.LengthSeconds());
  return true;
}

void AudioElement::Update() {
  if (!isPlaying) return;
  timeRemain -= static_cast<float>(engine::Runtime::Get().time().deltaTime);
  if (timeRemain <= 0) {
    isPlaying = false;
    timeRemain = 0;
  }
}

}  // namespace tw
