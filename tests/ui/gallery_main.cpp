// ui-gallery --size WxH --shot FILE: draws the widget gallery (without a display, under the
// dummy video driver) and writes a PNG of it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/UiRenderer.h"
#include "ui/WidgetGallery.h"

using namespace tw::engine;

int main(int argc, char** argv) {
  int width = 1280, height = 720;
  std::string shot = "gallery.png";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // ParseSize runs as part of the condition, so a malformed size ends at the usage message and
    // exit code 2.
    if (arg == "--size" && i + 1 < argc && Window::ParseSize(argv[i + 1], width, height)) {
      ++i;
    } else if (arg == "--shot" && i + 1 < argc) {
      shot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: ui-gallery [--size WxH] [--shot FILE]\n");
      return 2;
    }
  }
  // The final 0 keeps a driver already set in the environment. This has to happen before the
  // window is created.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto start = std::chrono::steady_clock::now();
  Runtime runtime([start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  auto window = Window::Create({.width = width, .height = height, .resizable = false});
  if (!window.ok()) {
    std::fprintf(stderr, "%s\n", window.error().c_str());
    return 1;
  }
  runtime.scenes().Register("Gallery", BuildWidgetGallery);
  runtime.scenes().LoadScene("Gallery");
  Renderer& renderer = (*window)->renderer();
  // A single frame would not do: the gallery opens its second dropdown on the second update, and
  // the later frames draw it in place.
  for (int frame = 0; frame < 4; ++frame) {
    runtime.RunFrame();
    UiRenderer::DrawAll(renderer, runtime.scenes());
    renderer.Present();
  }
  auto saved = SavePng(renderer, shot);
  // The window is declared after the runtime and so is destroyed first. Unloading here releases
  // the scene's objects while the renderer still exists.
  runtime.scenes().UnloadAll();
  if (!saved.ok()) {
    std::fprintf(stderr, "%s\n", saved.error().c_str());
    return 1;
  }
  return 0;
}
