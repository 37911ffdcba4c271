// A core that records the last seconds of play and plays them back, newest first.
// Main thread only, under the session's frame lock.
#pragma once

#include <cstdint>

namespace tw {

class IReWindFeature {
 public:
  virtual ~IReWindFeature() = default;
  virtual void SetupGameReWind(int32_t second) = 0;
  // Puts the next frame of playback into the texture; false, with the texture untouched, when the
  // history is used up.
  [[nodiscard]] virtual bool RenderFrameRewindBuffer() = 0;
  // Goes back to the state that playback reached.
  virtual void LoadGameReWindState() = 0;
};

}  // namespace tw
