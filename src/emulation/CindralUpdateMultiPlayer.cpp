/*
 * Runs the online session loop until a stop is requested or an exception escapes a pass. A pass
 * first serves a state upload or a pending reset, then, while playing, handles relay messages,
 * runs at most one frame and advances emulatorCycles. That counter links the parts: it selects the
 * relayed frame, measures the backlog that sets the time budget, and is moved by a reset.
 */
#include "emulation/CindralUpdateMultiPlayer.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

#include "emulation/Emulator.h"
#include "netplay/MultiplayerManager.h"
#include "platform/Log.h"

namespace tw {

int32_t CindralUpdateMultiPlayer::calculateSleepTimeMicro() {
  return calculateSleepTimeMicro(multiplayerManager.countBuffer(emulatorCycles));
}

// At a backlog of 4 the cut is 4 * 16667 / 180 = 370, so the budget is 16297 microseconds. The cut
// reaches its cap of 15000 at a backlog of 162, which keeps the budget at 1667 or more.
int32_t CindralUpdateMultiPlayer::calculateSleepTimeMicro(int32_t n) {
  auto speedup = [](int32_t backlog) {
    return std::min<int32_t>(MAX_SPEEDUP_MICRO, backlog * DELTA_MICRO / SPEEDUP_FRAME);
  };
  if (isSpeedupOn) {
    // The cut follows the highest backlog seen and does not ease as the backlog shrinks: after 4,
    // 10, 3 it is still 925, from the 10. It drops to zero once the backlog is empty, so the pace
    // does not flicker around the starting threshold.
    if (n > speedupAtBuffer) {
      speedupAtBuffer = n;
      speedupTime = speedup(n);
    } else if (n <= BUFFER_TO_END_SPEEDUP) {
      isSpeedupOn = false;
      speedupTime = 0;
    }
  } else if (n >= BUFFER_TO_START_SPEEDUP) {
    isSpeedupOn = true;
    speedupAtBuffer = n;
    speedupTime = speedup(n);
  }
  return DELTA_MICRO - speedupTime;
}

bool CindralUpdateMultiPlayer::CoreStarted() const {
  ConsoleState s = state_.load(std::memory_order_acquire);
  return s == ConsoleState::Playing || s == ConsoleState::Pausing;
}

bool CindralUpdateMultiPlayer::ApplyPendingReset() {
  // A core without a cartridge would lose the state, so the reset waits for the start.
  if (!CoreStarted() || !multiplayerManager.NeedResetState()) return false;
  auto reset = multiplayerManager.TakeResetState();
  if (!reset) return false;
  if (!reset->state.empty()) {
    // A refused state throws, which Update catches by ending the loop, so play does not go on from
    // a state the relay does not share.
    platform::Status applied = emulator.SetGameState(reset->state, true);
    if (!applied) throw std::runtime_error("reset state refused: " + applied.error());
  }
  // The relay resumes at frame + 1 with fresh pads on both sides.
  const ButtonArray none{};
  emulator.UpdateInputP1(none);
  emulator.UpdateInputP2(none);
  emulatorCycles = reset->frame + 1;
  return true;
}

void CindralUpdateMultiPlayer::Update() {
  using Clock = std::chrono::steady_clock;
  auto lastFrame = Clock::now();
  while (!threadShouldStop.load(std::memory_order_acquire)) {
    try {
      if (multiplayerManager.needBackupState.load() && CoreStarted()) {
        // Cleared before the upload, so a request raised while the state is being sent is kept for
        // a later pass.
        multiplayerManager.needBackupState = false;
        multiplayerManager.sendUploadState(emulator.GetGameState(true), emulatorCycles);
      } else {
        ApplyPendingReset();
      }
      bool ran = false;
      if (state_.load(std::memory_order_acquire) == ConsoleState::Playing) {
        // An unreadable frame has already ended the connection as lost; the loop goes on so
        // that a retry can resume the run.
        if (auto handled = multiplayerManager.CindralUpdate(); !handled)
          platform::Log(platform::LogLevel::Warning, "MULTI",
                        "relayed frame unreadable: " + handled.error());
        // A reset handled with these messages lands before their frame is taken.
        ApplyPendingReset();
        if (const FrameInfo* frame = multiplayerManager.getAvailableFrame(emulatorCycles)) {
          if (frame->input1) emulator.UpdateInputP1(*frame->input1);
          if (frame->input2) emulator.UpdateInputP2(*frame->input2);
          int32_t budget = calculateSleepTimeMicro();
          auto elapsed =
              std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - lastFrame)
                  .count();
          // Time spent since the last frame ended comes off the budget, and a late frame gets 0,
          // not a negative value.
          emulator.UpdateInMicro(static_cast<int32_t>(std::max<int64_t>(budget - elapsed, 0)));
          lastFrame = Clock::now();
          // Called before the increment, so the listener gets the number of the frame that just
          // ran.
          if (frameDone) frameDone(emulatorCycles.load(), *frame);
          ++emulatorCycles;
          ran = true;
        }
      }
      if (!ran) {
        // Playing, the wait ends as soon as the relay allows more frames.
        const std::chrono::milliseconds idle(DELTA_MICRO / 1000);
        if (state_.load(std::memory_order_acquire) == ConsoleState::Playing)
          multiplayerManager.WaitForFrames(idle);
        else
          std::this_thread::sleep_for(idle);
        // Restarting the clock keeps idle time from being charged to the next frame.
        lastFrame = Clock::now();
      }
    } catch (const std::exception& e) {
      platform::Log(
          platform::LogLevel::Error, "MULTI",
          std::string("ERROR MULTI---------------------------------------------------------"
                      " ") +
              e.what());
      break;
    }
  }
  state_.store(ConsoleState::Shutdowning, std::memory_order_release);
}

}  // namespace tw
