#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "rewind.h"

namespace {

using core::Machine;
using core::Rewind;

// `frames` frames of a machine whose memory is noise (`noisy`, compressing to nothing) or nearly
// empty, recorded into `rewind`.
void Play(Rewind& rewind, Machine& m, uint32_t from, uint32_t frames, bool noisy) {
  std::mt19937 random(from);
  auto* bytes = reinterpret_cast<uint8_t*>(&m);
  for (uint32_t f = from; f < from + frames; ++f) {
    if (noisy)
      for (size_t i = 0; i < 4096; ++i) bytes[random() % core::kStateSize] = uint8_t(random());
    m.ram.frame = f;
    rewind.Record(m);
  }
}

// Playback shows the kept snapshots newest first, five frames apart, the given number of them.
void ExpectHistory(Rewind& rewind, uint32_t newest, size_t count) {
  auto out = std::make_unique<Machine>();
  for (size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(rewind.Next(*out)) << i;
    EXPECT_EQ(out->ram.frame, newest - i * Rewind::kStride) << i;
  }
  EXPECT_FALSE(rewind.Next(*out)) << "more than " << count;
}

TEST(RewindRing, AFullHistoryOfSmallStatesWrapsInTheRingItWasArmedWith) {
  auto m = std::make_unique<Machine>();
  Rewind rewind;
  rewind.Arm(2);  // 24 snapshots
  const size_t armed = rewind.Bytes();
  Play(rewind, *m, 0, 60 * 10, false);
  EXPECT_EQ(rewind.Bytes(), armed) << "recording grew the history";
  EXPECT_EQ(rewind.Count(), 24u);
  ExpectHistory(rewind, 595, 24);
}

TEST(RewindRing, StatesThatCompressBadlyGrowTheRingAndKeepTheWholeHistory) {
  auto m = std::make_unique<Machine>();
  Rewind rewind;
  rewind.Arm(1);  // 12 snapshots
  const size_t armed = rewind.Bytes();
  Play(rewind, *m, 0, 200, true);
  EXPECT_GT(rewind.Bytes(), armed);
  ExpectHistory(rewind, 195, 12);
  // Restored at the oldest, the newer snapshots are gone and recording goes on after it.
  ASSERT_TRUE(rewind.Restore(*m));
  EXPECT_EQ(m->ram.frame, 140u);
  EXPECT_EQ(rewind.Count(), 0u);
  Play(rewind, *m, 141, 40, true);
  ExpectHistory(rewind, 180, 8);
}

TEST(RewindRing, RestoreKeepsWhatCameBeforeThePointReached) {
  auto m = std::make_unique<Machine>();
  Rewind rewind;
  rewind.Arm(1);
  Play(rewind, *m, 0, 300, false);  // wrapped several times
  auto out = std::make_unique<Machine>();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(rewind.Next(*out));
  ASSERT_TRUE(rewind.Restore(*m));
  EXPECT_EQ(m->ram.frame, 295u - 3 * Rewind::kStride);
  EXPECT_EQ(rewind.Count(), 8u);
  // The restored state itself is the present again, not history.
  Play(rewind, *m, 281, 20, false);
  const uint32_t want[] = {300, 295, 290, 285, 275, 270, 265, 260, 255, 250, 245, 240};
  for (uint32_t frame : want) {
    ASSERT_TRUE(rewind.Next(*out)) << frame;
    EXPECT_EQ(out->ram.frame, frame);
  }
  EXPECT_FALSE(rewind.Next(*out));
}

}  // namespace
