#include "PlayFrame.h"

#include "AppRun.h"
#include "PushKey.h"

#include <SDL.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>

#include "app/App.h"
#include "emulation/CindralManager.h"
#include "emulation/Prefs.h"
#include "emulation/TutorialFlow.h"
#include "engine/core/Runtime.h"
#include "input/TouchPadView.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tw::bench {

long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

namespace {

// Player one's "right" in the console's system area.
constexpr uint32_t kRightAddress = 0xFFB108 + 11;

}  // namespace

std::optional<PlayFigures> MeasurePlay(int frames) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / ("tw-bench-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::optional<PlayFigures> result;
  // The core measurement before this one runs the core unpaced; the app never does.
  unsetenv("JORVANE_UNPACED");
  {
    auto created = CreateOfflineApp(data.string());
    if (!created) return std::nullopt;
    app::App& app = *created;
    // Every first-run hint counts as seen, so play starts at once.
    for (int step = 0; step < 4; ++step)
      Prefs::SetInt(TutorialFlow::TutorialPrefStruct + std::to_string(step), 1);
    auto& scenes = app.runtime().scenes();
    // Opened again as on a later run, when the hints have been seen.
    if (!scenes.LoadScene("Game")) return std::nullopt;
    auto paced = [&](double seconds) {
      auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      while (std::chrono::steady_clock::now() < end) {
        if (!app.Frame()) return false;
        app.host().Pace();
      }
      return true;
    };
    if (!paced(2.0)) return std::nullopt;
    auto* driver = scenes.FindObjectOfType<CindralManager>();
    if (!driver || driver->State() != ConsoleState::Playing) {
      std::fprintf(stderr, "bench: the session did not start (%s, state %d)\n",
                   driver ? "driver" : "no driver", driver ? int(driver->State()) : -1);
      for (auto& name : app.dialogClassNames()) std::fprintf(stderr, "  dialog %s\n", name.c_str());
      return std::nullopt;
    }
    if (!scenes.FindObjectOfType<TouchPadView>())
      std::fprintf(stderr, "bench: no on-screen pad in the scene\n");
    PlayFigures f;

    // Steady play at the app's own pace; only the frame itself is timed, not the wait after it.
    paced(1.0);
    long allocated = 0;
    std::chrono::steady_clock::duration spent{};
    for (int i = 0; i < frames; ++i) {
      long before = AllocationCount();
      auto start = std::chrono::steady_clock::now();
      app.Frame();
      spent += std::chrono::steady_clock::now() - start;
      allocated += AllocationCount() - before;
      app.host().Pace();
    }
    f.allocations = double(allocated) / frames;
    f.frameMs = std::chrono::duration<double, std::milli>(spent).count() / frames;

    // Input lag: a key event delivered to the host, then frames until the core has seen it. The
    // core runs on its own thread, so each frame waits out one console frame before looking.
    paced(0.3);
    PushKey(SDLK_RIGHT, true);
    for (int n = 0; n < 30; ++n) {
      app.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(17));
      if (driver->GetByteAtAddress(kRightAddress) != 0) {
        f.inputLagFrames = n;
        break;
      }
    }
    PushKey(SDLK_RIGHT, false);
    paced(0.3);

    // Paused play with the app's own pacing: the background notice and back opens the pause menu.
    app.runtime().NotifyApplicationPause(true);
    app.runtime().NotifyApplicationPause(false);
    paced(0.5);
    if (driver->State() != ConsoleState::Pausing)
      std::fprintf(stderr, "bench: the session did not pause\n");
    double cpu0 = CpuSeconds();
    auto wall0 = std::chrono::steady_clock::now();
    paced(2.0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    f.pausedCpuPercent = 100.0 * (CpuSeconds() - cpu0) / wall;
    result = f;
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return result;
}

}  // namespace tw::bench
