// The updater of single and local two-player play: steps the self-pacing core while the session
// plays or pauses (the core stands still while paused), after a first quarter of a second.
// Runs on the emulation thread.
#pragma once

#include <atomic>

#include "emulation/CindralUpdater.h"

namespace tw {

class Emulator;

class CindralUpdateSingle final : public CindralUpdater {
 public:
  // `state` is the session's, shared with the main thread; both outlive the thread.
  CindralUpdateSingle(std::atomic<ConsoleState>& state, Emulator& emulator)
      : state_(state), emulator(emulator) {}
  void Update() override;

 private:
  std::atomic<ConsoleState>& state_;
  Emulator& emulator;
  bool isFirstSleep = false;
};

}  // namespace tw
