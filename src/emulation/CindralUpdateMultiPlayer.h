// The updater of online play: runs the core one relayed frame at a time, in lock-step with the
// relay, pacing each frame with a microsecond budget that shrinks while relayed frames pile up.
// A reset from the relay lands before the next frame is taken. Runs on the emulation thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "emulation/CindralUpdater.h"
#include "netplay/FrameInfo.h"

namespace tw {

class Emulator;
class MultiplayerManager;

class CindralUpdateMultiPlayer final : public CindralUpdater {
 public:
  static constexpr int32_t TARGET_FPS = 60;
  static constexpr int32_t DELTA_MICRO = 16667;
  static constexpr int32_t BUFFER_TO_START_SPEEDUP = 4;
  static constexpr int32_t BUFFER_TO_END_SPEEDUP = 0;
  static constexpr int32_t SPEEDUP_FRAME = TARGET_FPS * 3;
  static constexpr int32_t MAX_SPEEDUP_MICRO = 15000;
  static constexpr int64_t TICK_PER_MICROSECONDS = 10;

  // All three outlive the thread; `state` is the session's.
  CindralUpdateMultiPlayer(std::atomic<ConsoleState>& state, MultiplayerManager& multiplayerManager,
                           Emulator& emulator)
      : state_(state), multiplayerManager(multiplayerManager), emulator(emulator) {}
  void Update() override;

  // The budget of the next frame, from the backlog beyond it.
  [[nodiscard]] int32_t calculateSleepTimeMicro();
  // The backlog rule alone, for a known backlog.
  [[nodiscard]] int32_t calculateSleepTimeMicro(int32_t backlog);

  // The next frame to run; readable from any thread.
  [[nodiscard]] int32_t cycles() const { return emulatorCycles.load(); }

  // Told, on the emulation thread, the number of each frame just run and the relayed frame it
  // ran with. Set before the thread starts.
  std::function<void(int32_t frame, const FrameInfo& relayed)> frameDone;

 private:
  [[nodiscard]] bool CoreStarted() const;
  // Applies a pending reset; true when one was applied.
  bool ApplyPendingReset();
  void Step();

  std::atomic<ConsoleState>& state_;
  MultiplayerManager& multiplayerManager;
  Emulator& emulator;
  std::atomic<int32_t> emulatorCycles{0};
  bool isSpeedupOn = false;
  int32_t speedupAtBuffer = 0;
  int32_t speedupTime = 0;
};

}  // namespace tw
