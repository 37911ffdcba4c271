// theme-showcase: draws the theme showcase once, off screen or in a window, and saves a PNG.
//   theme-showcase --size 1280x720 --shot showcase.png [--frames N] [--select NAME]
//   [--open-dropdown]
// --select gives the pad's selection to the named control; --open-dropdown opens the drop-down;
// --sample pause|confirm|agegate|saves|loading draws one of the sample dialogs instead of the
// showcase.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SampleDialogs.h"
#include "engine/core/Runtime.h"
#include "engine/draw/Screenshot.h"
#include "engine/draw/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "theme/ThemeShowcase.h"

using namespace tw::engine;

int main(int argc, char** argv) {
  int width = 1280, height = 720, frames = 30;
  std::string shot, select, sample;
  bool openDropdown = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      if (!Window::ParseSize(argv[++i], width, height)) {
        std::fprintf(stderr, "--size: expected WxH, such as 1280x720\n");
        return 2;
      }
    } else if (a == "--shot" && i + 1 < argc) {
      shot = argv[++i];
    } else if (a == "--select" && i + 1 < argc) {
      select = argv[++i];
    } else if (a == "--sample" && i + 1 < argc) {
      sample = argv[++i];
    } else if (a == "--open-dropdown") {
      openDropdown = true;
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: theme-showcase [--size WxH] [--shot FILE] [--frames N] [--select NAME] "
                   "[--open-dropdown] [--sample NAME]\n");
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
  bool known = true;
  if (sample.empty())
    runtime.scenes().Register("Showcase", BuildThemeShowcase);
  else
    runtime.scenes().Register(
        "Showcase", [&](Scene& scene) { known = tw::test::BuildSampleScene(scene, sample); });
  runtime.scenes().LoadScene("Showcase");
  if (!known) {
    std::fprintf(stderr, "--sample: one of pause, confirm, agegate, saves, loading\n");
    return 2;
  }
  for (int i = 0; i < frames; ++i) {
    now += 1.0 / 60;
    Canvas::SetScreenSize({static_cast<float>(w.width()), static_cast<float>(w.height())});
    runtime.RunFrame();
    // Selection and the open list need the rectangles of a first layout.
    if (i == 1) {
      if (!select.empty()) {
        Object* target = runtime.scenes().FindObject(select);
        if (EventSystem* events = EventSystem::current(); target && events)
          events->SetSelected(target);
      }
      if (openDropdown)
        if (auto* dropdown = runtime.scenes().FindObjectOfType<Dropdown>()) dropdown->Show();
    }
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
