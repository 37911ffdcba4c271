/*
 * Runs the App in this process on a throwaway data folder, waits for the main menu, lets it
 * settle, and then compares CPU time with wall time. Only the last stretch of paced frames counts
 * towards the figure.
 */
#include "MenuIdle.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AppRun.h"
#include "app/App.h"
#include "engine/core/Runtime.h"
#include "menu/MainMenuScene.h"

namespace tw::bench {

std::optional<double> MeasureMenuIdleCpuPercent(double seconds) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("tw-bench-menu-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  SeedReturningPlayer(data);
  std::optional<double> result;
  {
    auto created = CreateOfflineApp(data.string());
    if (!created) return std::nullopt;
    app::App& app = *created;
    auto& scenes = app.runtime().scenes();
    if (!RunPaced(app, 30.0, [&] { return scenes.FindObjectOfType<MainMenuScene>() != nullptr; })) {
      std::fprintf(stderr, "bench: the main menu did not open\n");
      return std::nullopt;
    }
    auto never = [] { return false; };
    // Past the logo's intro, with the video playing.
    RunPaced(app, 3.0, never);
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    RunPaced(app, seconds, never);
    // The elapsed time is measured because the last frame can overrun `seconds`. CPU time sums all
    // threads: 0.45 s over 3 s gives 15, and several busy threads can pass 100.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    result = 100.0 * (CpuSeconds() - cpu0) / wall;
    // Shutting down saves the settings, so it has to come before the folder is removed.
    app.Shutdown();
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return result;
}

}  // namespace tw::bench
