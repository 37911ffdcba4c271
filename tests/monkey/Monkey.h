// The monkey: a seeded random walk over the whole app, with its own data folder and the real
// local services, on a clock it steps. Each step is a drive command (see tests/support), written
// to a step file as it is taken, so that a failing walk can be fed to `drive` again. A walk fails
// on a save that was lost and on a screen that cannot be left; a crash ends the process, and the
// step file and the seed printed at the start of the walk stay behind. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::test {

struct WalkResult {
  bool ok = true;
  std::string failure;  // why the walk stopped
  int steps = 0;        // steps taken
  int restarts = 0;     // times the app ended and was started again
  size_t savesSeen = 0;
  std::vector<std::string> screens;  // every scene/dialog pair met, in the order first met
  std::filesystem::path stepFile;    // the steps taken, one drive command a line
  std::string lastState;             // the last answer to `state`, the screen at a failure
};

struct WalkOptions {
  uint32_t seed = 1;
  int steps = 500;
  std::filesystem::path folder;  // the walk's data and services folders go here
  std::filesystem::path stepFile;
  std::filesystem::path replay;  // a step file to take the steps from, instead of chance
  bool verbose = false;          // print each command and its answer
};

[[nodiscard]] WalkResult Walk(const WalkOptions& options);

// Screens that stay on purpose: the walk does not count time spent on them as being stuck.
struct PermanentScreen {
  const char* dialog;    // the class of the top dialog
  const char* titleKey;  // the text key of what it shows, since dialog classes are shared
  const char* reason;
};
[[nodiscard]] const std::vector<PermanentScreen>& PermanentScreens();

}  // namespace tw::test
