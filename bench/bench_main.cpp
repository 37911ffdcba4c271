// bench: prints one "name value unit" line per figure. Run on an idle machine; CI runs it without
// judging the times.
#include <cstdio>
#include <cstdlib>

#include "FloorFrame.h"
#include "core_bench.h"

int main() {
  // Without a display the software renderer still draws, into the dummy driver's surface.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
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
  return 0;
}
