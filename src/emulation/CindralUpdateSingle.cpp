/*
 * Steps the core while the session plays or pauses, and sleeps briefly otherwise, until a stop is
 * requested.
 */
#include "emulation/CindralUpdateSingle.h"

#include <chrono>
#include <thread>

#include "emulation/Emulator.h"

namespace tw {

void CindralUpdateSingle::Update() {
  using Clock = std::chrono::steady_clock;
  const auto startTime = Clock::now();
  while (!threadShouldStop.load(std::memory_order_acquire)) {
    ConsoleState s = state_.load(std::memory_order_acquire);
    if (s == ConsoleState::Playing || s == ConsoleState::Pausing) {
      // The 250 ms count from the start of the thread, not of play, so a session that starts
      // playing later than that waits only one more pass.
      if (isFirstSleep)
        emulator.Update();
      else if (Clock::now() - startTime > std::chrono::milliseconds(250))
        isFirstSleep = true;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      // Nothing to step: a session that never starts must not keep a core busy.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  state_.store(ConsoleState::Shutdowning, std::memory_order_release);
}

}  // namespace tw
