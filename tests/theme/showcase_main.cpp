// theme-showcase: draws the theme showcase once, off screen or in a window, and saves a PNG.
//   theme-showcase --size 1280x720 --shot showcase.png [--frames N]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/theme/ThemeShowcase.h"

using namespace tw::engine;

int main(int argc, char** argv) {
  int width = 1280, height = 720, frames = 30;
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      if (!Window::ParseSize(argv[++i], width, height)) {
        std::fprintf(stderr, "--size: expected WxH, such as 1280x720\n");
        return 2;
      }
    } else if (a == "--shot" && i + 1 < argc) {
      shot = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: theme-showcase [--size WxH] [--shot FILE] [--frames N]\n");
      return 2;
    }
  }
  // The packaged resources sit beside the programs, in build/assets.
  if (!std::getenv("TW_ASSETS")) {
    if (char* base = SDL_GetBasePath()) {
      setenv("TW_ASSETS", (std::string(base) + "../assets").c_str(), 0);
      SDL_free(base);
    }
  }
  auto window = Window::Create(
      {.title = "Theme showcase", .width = width, .height = height, .resizable = false});
  if (!window.ok()) {
    std::fprintf(stderr, "%s\n", window.error().c_str());
    return 1;
  }
  Window& w = **window;
  // A fixed step per frame, so the pop-ins and fades have settled by the shot.
  double now = 0;
  Runtime runtime([&now] { return now; });
  runtime.scenes().Register("Showcase", BuildThemeShowcase);
  runtime.scenes().LoadScene("Showcase");
  for (int i = 0; i < frames; ++i) {
    now += 1.0 / 60;
    Canvas::SetScreenSize({static_cast<float>(w.width()), static_cast<float>(w.height())});
    runtime.RunFrame();
    UiRenderer::DrawAll(w.renderer(), runtime.scenes());
    w.renderer().Present();
  }
  if (!shot.empty()) {
    auto saved = SavePng(w.renderer(), shot);
    if (!saved.ok()) {
      std::fprintf(stderr, "%s\n", saved.error().c_str());
      return 1;
    }
  }
  return 0;
}
