// bench: prints one "name value unit" line per figure. Run on an idle machine; CI runs it without
// judging the times.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "FloorFrame.h"
#include "MenuIdle.h"
#include "NetplayInput.h"
#include "PlayFrame.h"
#include "StartupFigures.h"
#include "core_bench.h"

int main(int argc, char** argv) {
  // Without a display the software renderer still draws, into the dummy driver's surface.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Figures of the picture and the frame loop, not of a sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 4 && std::strcmp(argv[1], "--rss-run") == 0)
    return tw::bench::RunMemoryJourney(argv[2], std::atof(argv[3]));
  if (argc == 2 && std::strcmp(argv[1], "--menu-idle-only") == 0) {
    auto menu = tw::bench::MeasureMenuIdleCpuPercent(3.0);
    if (menu) std::printf("menu_idle_cpu_percent %.1f %%\n", *menu);
    return menu ? 0 : 1;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: bench [--menu-idle-only]\n");
    return 2;
  }
  char self[PATH_MAX] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  const tw::bench::StartupPaths paths{TW_APP_PROGRAM, TW_BARE_LOOP_PROGRAM, self};
  double floor = tw::bench::MeasureFloorFrameMs(600);
  if (floor < 0) {
    std::fprintf(stderr, "bench: no window could be opened\n");
    return 1;
  }
  std::printf("floor_frame_ms %.3f ms\n", floor);
  auto core = twbench::MeasureCore(TW_CORE_LIBRARY, TW_CARTRIDGE);
  if (!core) {
    std::fprintf(stderr, "bench: the emulator core could not be measured\n");
    return 1;
  }
  std::printf("core_step_ms %.3f ms\n", core->stepMs);
  std::printf("rewind_history_mib %.2f MiB\n", core->rewindMib);
  auto play = tw::bench::MeasurePlay(300);
  if (!play) {
    std::fprintf(stderr, "bench: the play scene could not be measured\n");
    return 1;
  }
  std::printf("play_frame_ms %.3f ms\n", play->frameMs);
  std::printf("play_frame_ratio %.2f x\n", play->frameMs / floor);
  std::printf("play_frame_allocations %.2f count\n", play->allocations);
  std::printf("input_lag_frames %d frames\n", play->inputLagFrames);
  std::printf("paused_cpu_percent %.1f %%\n", play->pausedCpuPercent);
  auto menu = tw::bench::MeasureMenuIdleCpuPercent(3.0);
  if (!menu) {
    std::fprintf(stderr, "bench: the main menu could not be measured\n");
    return 1;
  }
  std::printf("menu_idle_cpu_percent %.1f %%\n", *menu);
  auto netplay = tw::bench::MeasureNetplayInputFrames(TW_CORE_LIBRARY, TW_CARTRIDGE, 100);
  if (!netplay) {
    std::fprintf(stderr, "bench: online play could not be measured\n");
    return 1;
  }
  std::printf("netplay_input_frames %d frames\n", *netplay);
  // The memory run takes a minute of real play in a process of its own; the start-up figure is
  // measured meanwhile, the timed figures above before it, on a machine left to them.
  std::optional<double> peakRss;
  std::thread memory([&] { peakRss = tw::bench::MeasurePeakRssMib(paths, 60.0); });
  auto firstFrame = tw::bench::MeasureFirstFrameRatio(paths, 5);
  memory.join();
  if (!firstFrame || !peakRss) {
    std::fprintf(stderr, "bench: the start-up figures could not be measured\n");
    return 1;
  }
  std::printf("first_frame_ratio %.2f x\n", *firstFrame);
  std::printf("peak_rss_mib %.1f MiB\n", *peakRss);
  return 0;
}
