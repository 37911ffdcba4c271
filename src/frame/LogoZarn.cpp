/*
 * Awake sets up the debug layer, then Start keeps the screen awake and plays the video. Its end
 * and its failure both arrive in EndReached, and Leave then detaches the listeners and loads the
 * next scene.
 */
#include "frame/LogoZarn.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/video/VideoPlayer.h"
#include "frame/CindralDebug.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"

namespace tw {

void LogoZarn::Awake() {
  CindralDebug::Initialise();
  platform::Log(platform::LogLevel::Info, "startup",
                "test modes: ads test off, analytics debug off, backend test panel off");
}

void LogoZarn::Start() {
  if (_gobjShowLog) _gobjShowLog->SetActive(false);
  if (auto* device = Utility::MyDevice::Get(); device && device->screen) {
    device->screen->SetSleepTimeout(platform::Screen::SleepTimeout::NeverSleep);
  }
  // With no player there is no event to wait for, so the scene change is asked for right here.
  if (!_videoPlayer) return Leave();
  // The callbacks hold a reference they test first, so an event after this component is gone does
  // nothing.
  engine::Ref<LogoZarn> self(this);
  endListener_ = _videoPlayer->loopPointReached.Add([self](engine::VideoPlayer& player) {
    if (self) self->EndReached(player);
  });
  errorListener_ =
      _videoPlayer->errorReceived.Add([self](engine::VideoPlayer& player, const std::string&) {
        if (self) self->EndReached(player);
      });
  _videoPlayer->Play();
}

void LogoZarn::EndReached(engine::VideoPlayer& /*videoPlayer*/) { Leave(); }

void LogoZarn::Leave() {
  // Only the first call counts; a second would load the scene again.
  if (left_) return;
  left_ = true;
  if (_videoPlayer) {
    _videoPlayer->loopPointReached.Remove(endListener_);
    _videoPlayer->errorReceived.Remove(errorListener_);
    _videoPlayer->object().SetActive(false);
  }
  engine::Runtime::Get().scenes().LoadSceneAsync("Splash");
}

}  // namespace tw
