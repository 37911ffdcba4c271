#include "engine/host/Host.h"

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/host/Overlay.h"
#include "engine/input/InputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "platform/Log.h"

namespace tw::engine {

namespace {

// A measuring program that starts us may hand down, in TW_FIRST_FRAME_FD, the write end of a pipe
// on which it waits for the first picture to be on screen: one byte, once, then the end is closed.
void ReportFirstFrame() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  const char* text = std::getenv("TW_FIRST_FRAME_FD");
  if (!text) return;
  char* end = nullptr;
  long fd = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || fd < 3 || fd > 1 << 20) return;
  const char byte = 1;
  if (write(static_cast<int>(fd), &byte, 1) != 1)
    platform::Log(platform::LogLevel::Warning, "host", "the first-frame pipe is closed");
  close(static_cast<int>(fd));
}

}  // namespace

platform::Result<std::unique_ptr<Host>> Host::Create(const HostOptions& options,
                                                     platform::Screen& screen) {
  // Pads must keep reporting while another window has the focus (a virtual pad included).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  auto window = Window::Create(options.window);
  if (!window) return platform::Fail(window.error());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    platform::Log(platform::LogLevel::Warning, "host",
                  std::string("game controllers unavailable: ") + SDL_GetError());
  std::unique_ptr<Host> host(new Host(std::move(*window), screen));
  host->targetFrameRate = options.targetFrameRate;
  return host;
}

Host::Host(std::unique_ptr<Window> window, platform::Screen& screen)
    : window_(std::move(window)), screen_(screen) {
  SyncSize();
  SDL_StartTextInput();
}

Host::~Host() {
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Host::SyncSize() {
  int w = window_->width(), h = window_->height();
  if (w != screen_.Width() || h != screen_.Height()) {
    screen_.SetSize(w, h);
    if (Runtime::Exists()) Runtime::Get().MarkDirty();
  }
  input_.touch().SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  const bool keepAwake = screen_.sleepTimeout() == platform::Screen::SleepTimeout::NeverSleep;
  if (keepAwake != keptAwake_) {
    keptAwake_ = keepAwake;
    if (keepAwake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

void Host::SetBackground(Runtime& runtime, bool background) {
  if (background_ == background) return;
  background_ = background;
  if (background) {
    input_.ReleaseAll();
    if (auto* es = EventSystem::current()) es->ReleaseAllPointers();
  }
  runtime.NotifyApplicationPause(background);
  runtime.MarkDirty();
}

void Host::PumpEvents(Runtime& runtime) {
  TranslatedInput translated;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT) closeRequested_ = true;
    if (ev.type == SDL_WINDOWEVENT) {
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          SetBackground(runtime, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimized_) {
            minimized_ = false;
            SetBackground(runtime, false);
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          runtime.MarkDirty();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input_.SetFocused(true);
          break;
        default:
          break;
      }
    }
    sdlInput_.Translate(ev, window_->width(), window_->height(), translated);
  }
  SyncSize();
  Deliver(runtime, translated);
  input_.Update();
}

void Host::Deliver(Runtime& runtime, TranslatedInput& in) {
  if (in.focusLost) {
    input_.SetFocused(false);
    if (auto* es = EventSystem::current()) es->ReleaseAllPointers();
  }
  EventSystem* es = EventSystem::current();
  // Overlays lie above everything, the on-screen pad included; the topmost is asked first.
  auto overlayTakes = [](auto&& handle) {
    const std::vector<Overlay*> overlays = Overlay::All();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
      if ((*it)->shown() && handle(**it)) return true;
    return false;
  };
  for (const WheelEvent& w : in.wheels) {
    if (overlayTakes([&](Overlay& o) { return o.HandleWheel(w); })) continue;
    if (es && InputModule::UiInputAllowed()) es->InjectScroll(w.position, w.lines);
  }
  for (const PointerEvent& p : in.pointers) {
    if (overlayTakes([&](Overlay& o) { return o.HandlePointer(p); })) continue;
    // A touch that starts on the on-screen pad belongs to the pad for its whole life.
    if (input_.HandlePointer(p)) continue;
    if (es && (InputModule::UiInputAllowed() || p.phase == PointerEvent::Phase::Cancel))
      es->Inject(p);
  }
  for (const TextEvent& t : in.texts)
    if (es) es->InjectText(t);
  for (const KeyEvent& k : in.keys) {
    if (overlayTakes([&](Overlay& o) { return o.HandleKey(k); })) continue;
    // A focused input field takes its editing keys; the rest is the keyboard pad.
    if (es && k.down && es->focusedInput() && es->InjectKey(k)) continue;
    input_.HandleKey(k);
  }
  for (const PadEvent& p : in.pads) {
    // Pads coming and going always reach the controller layer.
    if (p.kind == PadEvent::Kind::Button || p.kind == PadEvent::Kind::Axis)
      if (overlayTakes([&](Overlay& o) { return o.HandlePad(p); })) continue;
    input_.HandlePad(p);
  }
  if (!in.pointers.empty() || !in.keys.empty() || !in.texts.empty() || !in.wheels.empty())
    runtime.MarkDirty();
  in = {};
}

void Host::Draw(Runtime& runtime, bool force) {
  if (minimized_) return;
  // Layout first: a moved rectangle marks the picture as changed.
  UiLayout::Run(runtime.scenes(), window_->renderer().outputSize());
  {
    const std::vector<Overlay*> overlays = Overlay::All();
    for (Overlay* o : overlays)
      if (o->shown()) o->Update();
  }
  const bool changed = runtime.TakeDirty() || force;
  const bool moving = runtime.TakeMovingDirty();
  if (!changed && !moving) return;
  // Laid out again: an overlay's update may have changed the canvases.
  UiRenderer::DrawAll(window_->renderer(), runtime.scenes(), true, false, changed);
  for (Overlay* o : Overlay::All()) o->Draw(window_->renderer());
  window_->renderer().Present();
  ReportFirstFrame();
}

void Host::Pace() {
  using Clock = std::chrono::steady_clock;
  auto& next = nextFrame_;
  auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(1, targetFrameRate)));
  next += period;
  auto now = Clock::now();
  if (next < now - period) next = now;  // fell behind: do not try to catch up
  if (next > now) std::this_thread::sleep_until(next);
}

}  // namespace tw::engine
