// Figures of the app as a user starts it: how long from exec until the first picture is on screen
// (against the same for a bare loop on the same window code), and how much memory the whole run
// takes at its peak over the logo, the menu and a minute of play. Both run child processes.
#pragma once

#include <optional>

namespace tw::bench {

struct StartupPaths {
  const char* app;       // the app's own program
  const char* bareLoop;  // a window that draws nothing, through the same host
  const char* self;      // this bench, for the memory run
};

// Exec-to-first-frame of the app over that of the bare loop, medians of `runs` starts each.
[[nodiscard]] std::optional<double> MeasureFirstFrameRatio(const StartupPaths& paths, int runs);

// Peak resident set of a child that runs the logo, the main menu and `playSeconds` of play.
[[nodiscard]] std::optional<double> MeasurePeakRssMib(const StartupPaths& paths,
                                                      double playSeconds);

// The child's side of MeasurePeakRssMib: `bench --rss-run DATA SECONDS`. Exit 0 when every stage
// was reached.
int RunMemoryJourney(const char* dataDir, double playSeconds);

}  // namespace tw::bench
