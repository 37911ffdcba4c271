// App: the whole program. It builds the device, takes the data folder's lock, opens the window,
// registers the scenes and keeps the long-lived managers, then runs frames until the player
// quits. `drive` runs the same App without a display. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/host/Host.h"
#include "platform/Device.h"
#include "platform/Result.h"

namespace tw::app {

class App {
 public:
  // Fails with a message for the player: no display, data folder in use, and so on. `makeClock`
  // replaces the machine's clock, for runs that step time.
  [[nodiscard]] static platform::Result<std::unique_ptr<App>> Create(
      const AppOptions& options,
      std::function<std::unique_ptr<platform::Clock>()> makeClock = nullptr);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs until the window closes or the app asks to quit; returns the exit code.
  int Run();
  // One frame (or, in the background, only the input). False once the app should end.
  bool Frame();
  // The background notice, then an orderly stop.
  void Shutdown();

  [[nodiscard]] platform::Device& device() { return device_; }
  [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }
  [[nodiscard]] engine::Host& host() { return *host_; }
  [[nodiscard]] engine::AudioSystem& audio() { return *audio_; }
  // The class names of the current scene's dialogs, bottom first; set by the scene framework.
  std::function<std::vector<std::string>()> dialogClassNames;
  // A message to show once, e.g. that the settings file was damaged and kept aside.
  [[nodiscard]] const std::string& startupNotice() const { return startupNotice_; }

 private:
  App(platform::Device device, const AppOptions& options);
  platform::Status Start();

  AppOptions options_;
  platform::Device device_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::Host> host_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::string startupNotice_;
  bool stopped_ = false;
};

}  // namespace tw::app
