// Host: the app's window and the loop around the runtime. It pumps the window's events, hands
// pointers to the on-screen pad first and to the UI otherwise, keys and pads to the controller
// layer, turns minimising into the background notice and closing into an orderly stop, and draws
// a frame only when its picture changed. Main thread only.
#pragma once

#include <chrono>
#include <memory>

#include "engine/draw/Window.h"
#include "engine/host/SdlInput.h"
#include "engine/input/InputManager.h"
#include "platform/Result.h"
#include "platform/Screen.h"

namespace tw::engine {

class Runtime;

struct HostOptions {
  WindowOptions window;
  int targetFrameRate = 60;
};

class Host {
 public:
  [[nodiscard]] static platform::Result<std::unique_ptr<Host>> Create(const HostOptions& options,
                                                                      platform::Screen& screen);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  [[nodiscard]] Window& window() { return *window_; }
  [[nodiscard]] InputManager& input() { return input_; }

  // Reads every waiting window event and hands it on. Called in the runtime's input phase.
  void PumpEvents(Runtime& runtime);
  // Hands on input made elsewhere (the test driver) exactly as window input would be.
  void Deliver(Runtime& runtime, TranslatedInput& input);
  // Draws and presents when the picture changed since the last frame (or `force`).
  void Draw(Runtime& runtime, bool force = false);
  // Sleeps what is left of this frame's share of the target frame rate.
  void Pace();

  [[nodiscard]] bool closeRequested() const { return closeRequested_; }
  [[nodiscard]] bool inBackground() const { return background_; }
  // The background and foreground notices, as minimising and restoring the window give them.
  void SetBackground(Runtime& runtime, bool background);
  int targetFrameRate = 60;

 private:
  Host(std::unique_ptr<Window> window, platform::Screen& screen);
  void SyncSize();

  std::unique_ptr<Window> window_;
  platform::Screen& screen_;
  SdlInput sdlInput_;
  InputManager input_;
  bool closeRequested_ = false;
  bool minimized_ = false;
  bool background_ = false;
  bool keptAwake_ = false;  // the screen saver is off for the app
  std::chrono::steady_clock::time_point nextFrame_ = std::chrono::steady_clock::now();
};

}  // namespace tw::engine
