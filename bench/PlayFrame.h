// The play scene as the app runs it: the App on the software renderer, the on-screen pad shown,
// the real core on its own thread.
#pragma once

#include <optional>

namespace tw::bench {

struct PlayFigures {
  double frameMs = 0;           // main thread time of one frame of steady play
  double allocations = 0;       // operator new calls per frame of steady play
  int inputLagFrames = -1;      // frames from a key event until the core's pad byte shows it
  double pausedCpuPercent = 0;  // whole-process CPU while paused, percent of one core
};

// Counted by the bench's replacement of the global operator new.
long AllocationCount();

[[nodiscard]] std::optional<PlayFigures> MeasurePlay(int frames);

}  // namespace tw::bench
