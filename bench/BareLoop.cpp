// bench-bare-loop: the window code of the app with nothing in it. It opens the host as the app
// does, draws empty frames and reports the first one as the app would; the bench measures its
// start against the app's.
#include <SDL.h>

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/host/Host.h"
#include "platform/Screen.h"

int main() {
  tw::platform::Screen screen;
  tw::engine::HostOptions options;
  options.window.width = 1280;
  options.window.height = 720;
  auto host = tw::engine::Host::Create(options, screen);
  if (!host) {
    std::fprintf(stderr, "bench-bare-loop: %s\n", host.error().c_str());
    return 1;
  }
  tw::engine::Runtime runtime([] { return SDL_GetTicks64() / 1000.0; });
  runtime.inputPhase.Add([&] { (*host)->PumpEvents(runtime); });
  runtime.drawPhase.Add([&] { (*host)->Draw(runtime, true); });
  // Runs until the measuring parent ends it, or the window is closed.
  while (!(*host)->closeRequested()) {
    runtime.RunFrame();
    (*host)->Pace();
  }
  return 0;
}
