// A key press or release as the window would report it, for the figures that play.
#pragma once

#include <SDL.h>

namespace tw::bench {

inline void PushKey(SDL_Keycode key, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = key;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&ev);
}

}  // namespace tw::bench
