// The first scene's component: plays the brand video, then moves on to "Splash". A video that
// cannot play is skipped. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw::engine {
class VideoPlayer;
}

namespace tw {

class LogoZarn : public engine::Component {
 public:
  engine::Ref<engine::Object> _gobjShowLog;
  engine::Ref<engine::VideoPlayer> _videoPlayer;

  // The video reached its end (or could not play).
  void EndReached(engine::VideoPlayer& videoPlayer);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Leave();

  int endListener_ = 0;
  int errorListener_ = 0;
  bool left_ = false;
};

}  // namespace tw
