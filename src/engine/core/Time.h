// Game time and real time of the current frame, kept by the runtime.
// Game time stops and slows with `timeScale`; real time does not. Main thread only.
#pragma once

namespace tw::engine {

struct Time {
  double time = 0;       // game seconds since start
  double deltaTime = 0;  // game seconds of this frame
  double realtimeSinceStartup = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  long frameCount = 0;
  // The longest frame step, so a stall does not throw timers far ahead.
  double maximumDeltaTime = 1.0 / 3.0;
};

}  // namespace tw::engine
