// The core's promise to the session driver and to the link: the state alone decides the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CoreTestSupport.h"

using namespace coretest;

namespace {

constexpr uint32_t kFrames = 10000;

Bytes PlayStraight() {
  Session s;
  EXPECT_TRUE(s.started);
  StepWithBots(kFrames);
  return State();
}

}  // namespace

TEST(CoreDeterminism, TenThousandFramesEndInTheSameStateAlsoWhenRestoredEveryFrame) {
  const Bytes straight = PlayStraight();
  const std::string file = testing::TempDir() + "/determinism.sav";

  Session s;
  ASSERT_TRUE(s.started);
  Bytes state(JORVANE_STATE_SIZE);
  for (uint32_t i = 0; i < kFrames; ++i) {
    // Every frame goes through the state; now and then through a file and a fresh core too.
    GetStateJorvane(state.data());
    if (i % 1000 == 999) {
      ShutDownJorvane();
      InitJorvane();
      ASSERT_TRUE(StartGameJorvane(s.rom.data(), int32_t(s.rom.size())));
    }
    SetStateJorvane(state.data());
    if (i % 500 == 250) {
      ASSERT_TRUE(SaveGameJorvane(file.c_str()));
      StepWithBots(7);  // wander off, then come back through the file
      ASSERT_TRUE(LoadGameJorvane(file.c_str(), JORVANE_STATE_CRC));
    }
    StepWithBots(1);
  }
  const Bytes restored = State();
  EXPECT_EQ(Frame(), kFrames);
  EXPECT_EQ(Digest(restored), Digest(straight));
  EXPECT_EQ(restored, straight);
  std::remove(file.c_str());
}

TEST(CoreDeterminism, TheBotsReallyPlay) {
  Session s;
  ASSERT_TRUE(s.started);
  StepWithBots(6000);
  // A score was made, so frames ran through play and not just the title.
  const int high = GetValueAtJorvane(JORVANE_HISCORE_ADDRESS, 0, 0);
  EXPECT_GT(high, 0);
  EXPECT_LE(high & 0xF, 9);
  EXPECT_LE(high >> 4, 9);
}

TEST(CoreRewind, PlaysTheHistoryBackVisiblyAndRestoresWhereItStopped) {
  Session s;
  ASSERT_TRUE(s.started);
  SetupGameReWindStateJorvane(15);
  StepWithBots(1500);
  OnPauseJorvane();

  Bytes frame(320 * 240 * 3), first, last;
  int shown = 0, changes = 0;
  while (GetFrameRewindBufferJorvane(frame.data(), 320, 240)) {
    if (!first.empty() && frame != last) ++changes;
    if (first.empty()) first = frame;
    last = frame;
    ASSERT_LT(++shown, 1000);
  }
  // 15 s of history at 60 calls a second plays in about 3 s, and the picture moves.
  EXPECT_GE(shown, 150);
  EXPECT_LE(shown, 200);
  EXPECT_GT(changes, shown / 2);

  LoadGameReWindStateJorvane();
  const uint32_t back = Frame();
  EXPECT_GE(back, 1500u - 15 * 60 - 5);
  EXPECT_LE(back, 1500u - 15 * 60 + 5);
  Bytes live(320 * 240 * 3);
  GetFrameBufferJorvane(live.data(), 320, 240);
  EXPECT_EQ(live, last);  // the live picture continues from the last rewound one
  OnResumeJorvane();
  StepWithBots(10);
  EXPECT_EQ(Frame(), back + 10);
}
