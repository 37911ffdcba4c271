/*
 * Brings up SDL's video subsystem, a window and a renderer in that order, undoing the earlier
 * steps when a later one fails, and takes them down in reverse. Accelerated drawing is tried first
 * unless the driver has no display; software drawing is the fallback. The width and height come
 * from the renderer's output size, which also seeds the canvas screen size.
 */
#include "engine/draw/Window.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "engine/draw/Texture.h"
#include "engine/ui/Canvas.h"

namespace tw::engine {

platform::Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return platform::Fail(std::string("No display found: set DISPLAY or run under Xvfb (") +
                          SDL_GetError() + ")");
  std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool headless = driver == "dummy" || driver == "offscreen";
  // Without a display the video system may still start on a window nobody sees; only a run that
  // asks for that (tests, the bench, `drive`) gets one.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // SDL_VIDEODRIVER must name exactly the driver that started: "dummy" set and "dummy" running
  // goes on, while unset with "offscreen" running fails.
  if (headless && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return platform::Fail("No display found: set DISPLAY or run under Xvfb (only the " +
                          std::string(driver) + " video driver could start)");
  }
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!window) {
    // Copied before the cleanup, whose own SDL calls could replace the message.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return platform::Fail("No display found: set DISPLAY or run under Xvfb (" + error + ")");
  }
  SDL_Renderer* renderer = nullptr;
  bool software = headless;
  if (!headless) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    software = true;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return platform::Fail("cannot create a renderer: " + error);
  }
  auto w = std::unique_ptr<Window>(new Window(window, renderer, software));
  Canvas::SetScreenSize({float(w->width()), float(w->height())});
  return w;
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, bool software)
    : window_(window), sdlRenderer_(renderer), renderer_(renderer), software_(software) {}

// Textures go before the renderer that made them, and the renderer before its window.
Window::~Window() {
  renderer_.ReleaseTextures();
  Texture::ReleaseRenderer(sdlRenderer_);
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const { return static_cast<int>(renderer_.outputSize().x); }
int Window::height() const { return static_cast<int>(renderer_.outputSize().y); }

bool Window::ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0, used = 0;
  // %n stores how many characters were read and is not counted in the result, so "800x600" gives 2
  // with used = 7, while "800x600a" fails as 7 is not 8. Both limits are inclusive, and the
  // outputs stay untouched on failure.
  if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &used) != 2 ||
      used != static_cast<int>(text.size()) || w < 64 || h < 64 || w > 16384 || h > 16384)
    return false;
  width = w;
  height = h;
  return true;
}

}  // namespace tw::engine
