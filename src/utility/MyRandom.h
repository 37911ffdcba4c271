// A deterministic number sequence: the same seeds in the same order give the same numbers on
// every device. Seeding does not reset the sequence, so what comes after a seed also depends on
// what came before. Used from one thread at a time.
#pragma once

#include <cstdint>

namespace Utility {

class MyRandom {
 public:
  static constexpr int64_t M = 2147483647;  // 2^31 - 1

  static void SetSeed(int32_t seed);
  static void _NextValue();
  // In [begin, end) for begin below end; begin when they are equal.
  [[nodiscard]] static int32_t Range(int32_t begin, int32_t end);
  [[nodiscard]] static float Range(float begin, float end);
  // In [0, 1) in steps of 0.0001.
  [[nodiscard]] static float Value01();

  static int64_t mEvenFactor;
  static int64_t mOddFactor;
  static int64_t mFirstValue;
  static int64_t mCurValue;
  static int64_t mCount;
};

}  // namespace Utility
