// The emulation thread steps the core while the main thread copies frames, sends input,
// pauses and saves: the contract of the session driver. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "CoreTestSupport.h"

using namespace coretest;
using namespace std::chrono_literals;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The driver's single-play updater: call the self-pacing step until told to stop.
struct EmulationThread {
  std::atomic<bool> stop{false};
  std::thread thread{[this] {
    while (!stop) UpdateJorvane();
  }};
  ~EmulationThread() {
    stop = true;
    thread.join();
  }
};

}  // namespace

TEST(CoreThreads, MainThreadCallsDuringSteppingAreSafeAndFramesAreWhole) {
  Session s;
  ASSERT_TRUE(s.started);
  SetupGameReWindStateJorvane(15);
  const std::string file = testing::TempDir() + "/threads.sav";
  Bytes frame(320 * 240 * 3), state(JORVANE_STATE_SIZE);
  {
    EmulationThread emulation;
    const auto until = std::chrono::steady_clock::now() + 1500ms;
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
      uint8_t p1[13], p2[13];
      BotPads(uint32_t(i), 0, p1);
      BotPads(uint32_t(i), 1, p2);
      UpdateInputJorvane(p1, p2);
      GetFrameBufferJorvane(frame.data(), 320, 240);
      // A whole frame: the band above the HUD (the last stored rows) is always drawn.
      ASSERT_NE(frame[frame.size() - 1] | frame[frame.size() - 2] | frame[frame.size() - 3], 0);
      if (i % 40 == 10) OnPauseJorvane();
      if (i % 40 == 20) OnResumeJorvane();
      if (i % 60 == 30) {
        EXPECT_TRUE(SaveGameJorvane(file.c_str()));
      }
      if (i % 50 == 0) GetStateJorvane(state.data());
      if (i % 70 == 0) GetValueAtJorvane(JORVANE_HISCORE_ADDRESS, 0, 0);
      std::this_thread::sleep_for(4ms);
    }
    OnResumeJorvane();
  }
  EXPECT_GT(Frame(), 20u);
  EXPECT_EQ(LoadGameJorvane(file.c_str(), JORVANE_STATE_CRC), 1);
  std::remove(file.c_str());
}

TEST(CoreThreads, StepsArePacedToSixtyAndPauseWaitsWithoutSpinning) {
  Session s;
  ASSERT_TRUE(s.started);
  EmulationThread emulation;
  std::this_thread::sleep_for(100ms);
  const uint32_t start = Frame();
  std::this_thread::sleep_for(1000ms);
  const uint32_t ran = Frame() - start;
  // Never faster than 60 a second; a busy machine may well run fewer.
  EXPECT_GT(ran, 0u);
  EXPECT_LE(ran, 70u);

  OnPauseJorvane();
  std::this_thread::sleep_for(50ms);
  const uint32_t pausedAt = Frame();
  const double cpu = CpuSeconds();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(Frame(), pausedAt);
  EXPECT_LT(CpuSeconds() - cpu, 0.1);  // half a second paused costs next to no CPU
  OnResumeJorvane();
  std::this_thread::sleep_for(200ms);
  EXPECT_GT(Frame(), pausedAt);
}
