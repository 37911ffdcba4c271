// What the figures that run the App share: the process's CPU time, a returning player's
// settings, and frames at the app's own pace. Main thread only.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/AppOptions.h"

namespace tw::bench {

// User and system CPU seconds of the whole process so far.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A returning adult who has seen the first-run hints: the logo, the splash, then the menu.
inline void SeedReturningPlayer(const std::filesystem::path& data) {
  std::ofstream(data / "settings.json")
      << R"({"KEY_USER_AGE": 30, "KEY_CONSENT_ACCEPTED": 1, "TUTORIAL_STEP_0": 1,)"
         R"( "TUTORIAL_STEP_1": 1, "TUTORIAL_STEP_2": 1, "TUTORIAL_STEP_3": 1})";
}

// The App on `dataDir` as offline; none, with the reason printed, when it cannot start.
inline std::unique_ptr<app::App> CreateOfflineApp(const std::string& dataDir) {
  app::AppOptions options;
  options.dataDir = dataDir;
  options.offline = true;
  auto created = app::App::Create(options);
  if (!created) {
    std::fprintf(stderr, "bench: %s\n", created.error().c_str());
    return nullptr;
  }
  return std::move(created).value();
}

// Frames at the app's pace for up to `seconds`; true as soon as `until()` holds, false when the
// time runs out or the app stops.
template <class Until>
bool RunPaced(app::App& app, double seconds, Until&& until) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (!app.Frame()) return false;
    if (until()) return true;
    app.host().Pace();
  }
  return false;
}

}  // namespace tw::bench
