// Window: the app's one window and its 2D renderer. Without a display (the dummy video driver)
// the software renderer draws into memory, which is also where copying textures is fastest.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/draw/Renderer.h"
#include "platform/Result.h"

struct SDL_Window;
struct SDL_Renderer;

namespace tw::engine {

struct WindowOptions {
  std::string title = "Tusk Warden Classic";
  int width = 1136;
  int height = 640;
  bool fullscreen = false;
  bool resizable = true;
};

class Window {
 public:
  // Fails with "No display found: ..." when the video system cannot start; the caller exits
  // non-zero.
  [[nodiscard]] static platform::Result<std::unique_ptr<Window>> Create(
      const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] Renderer& renderer() { return renderer_; }
  // The drawable size in pixels.
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] bool software() const { return software_; }
  [[nodiscard]] SDL_Window* native() const { return window_; }

  // Parses "WxH" as given to --size; false for anything else.
  [[nodiscard]] static bool ParseSize(const std::string& text, int& width, int& height);

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, bool software);
  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  Renderer renderer_;
  bool software_;
};

}  // namespace tw::engine
