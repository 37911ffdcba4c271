// Figures of the console core for the bench program:
//   core_step_ms        mean time of one frame step, unpaced, with two players in play
//   rewind_history_mib  heap that a 15-second rewind history holds
//
// Header-only: loads libjOrvaneDX with dlopen, so the bench needs no link to it.
//   auto figures = twbench::MeasureCore("build/lib/libjOrvaneDX.so", "build/assets/ROMs/R_EN");
#pragma once

#include <dlfcn.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace twbench {

struct CoreFigures {
  double stepMs = 0;
  double rewindMib = 0;
};

inline std::optional<CoreFigures> MeasureCore(const char* libraryPath, const char* cartridgePath) {
  std::ifstream in(cartridgePath, std::ios::binary);
  std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), {});
  void* lib = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
  if (!lib || rom.empty()) return std::nullopt;
  auto fn = [&](const char* name) { return dlsym(lib, name); };
  auto init = reinterpret_cast<void (*)()>(fn("InitJorvane"));
  auto start = reinterpret_cast<int32_t (*)(const uint8_t*, int32_t)>(fn("StartGameJorvane"));
  auto step = reinterpret_cast<void (*)()>(fn("UpdateSinglePlayJorvane"));
  auto input = reinterpret_cast<void (*)(const uint8_t*, const uint8_t*)>(fn("UpdateInputJorvane"));
  auto rewind = reinterpret_cast<void (*)(int32_t)>(fn("SetupGameReWindStateJorvane"));
  auto shutdown = reinterpret_cast<void (*)()>(fn("ShutDownJorvane"));
  if (!init || !start || !step || !input || !rewind || !shutdown) return std::nullopt;

  setenv("JORVANE_UNPACED", "1", 1);
  init();
  if (!start(rom.data(), int32_t(rom.size()))) return std::nullopt;
  // Both players join, fire and wander: frames with a full arena.
  auto play = [&](int frames, int from) {
    for (int f = from; f < from + frames; ++f) {
      uint8_t p1[13] = {}, p2[13] = {};
      p1[6] = p2[6] = f % 400 < 3;  // START
      p1[0] = p2[0] = 1;            // A
      p1[8 + (f / 40) % 4] = 1;     // a direction
      p2[8 + (f / 55 + 2) % 4] = 1;
      input(p1, p2);
      step();
    }
  };
  play(600, 0);
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kTimed = 3000;
  play(kTimed, 600);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

  const size_t before = mallinfo2().uordblks;
  rewind(15);
  play(15 * 60 + 300, 600 + kTimed);  // more than 15 s, so the history is full and wrapping
  const size_t after = mallinfo2().uordblks;
  shutdown();
  dlclose(lib);
  CoreFigures figures;
  figures.stepMs = ms / kTimed;
  figures.rewindMib = double(after > before ? after - before : 0) / (1024.0 * 1024.0);
  return figures;
}

}  // namespace twbench
