/*
 * Times a bare SDL loop that fills, uploads, scales and presents one small picture per frame on
 * the software renderer. Window, renderer and texture are made in a chain where a failure leaves
 * the later ones null, so the result stays -1 and one shared clean-up path serves both outcomes.
 */
#include "FloorFrame.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace tw::bench {

double MeasureFloorFrameMs(int frames) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        1280, 720, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24,
                                                      SDL_TEXTUREACCESS_STREAMING, 320, 240)
                                  : nullptr;
  double result = -1;
  if (texture) {
    std::vector<uint8_t> picture(320 * 240 * 3);
    SDL_Rect target{0, 0, 1280, 720};
    auto frame = [&](int n) {
      // Shifting by the frame number changes each byte every frame, wrapping at 256: byte 10 of
      // frame 250 becomes 4.
      for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i + n);
      SDL_UpdateTexture(texture, nullptr, picture.data(), 320 * 3);
      SDL_RenderCopy(renderer, texture, nullptr, &target);
      SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 30; ++i) frame(i);  // warm-up
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame(i);
    auto end = std::chrono::steady_clock::now();
    result = std::chrono::duration<double, std::milli>(end - start).count() / frames;
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  // SDL counts subsystem starts, so this undoes only the one made above.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return result;
}

}  // namespace tw::bench
