// bench: prints one "name value unit" line per figure. Run on an idle machine; CI runs it without
// judging the times.
#include <cstdio>
#include <cstdlib>

#include "FloorFrame.h"
#include "NetplayInput.h"
#include "PlayFrame.h"
#include "core_bench.h"

int main() {
  // Without a display the software renderer still draws, into the dummy driver's surface.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Figures of the picture and the frame loop, not of a sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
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
  auto netplay = tw::bench::MeasureNetplayInputFrames(TW_CORE_LIBRARY, TW_CARTRIDGE, 100);
  if (!netplay) {
    std::fprintf(stderr, "bench: online play could not be measured\n");
    return 1;
  }
  std::printf("netplay_input_frames %d frames\n", *netplay);
  return 0;
}
