#include "utility/MyRandom.h"

#include <cmath>
#include <limits>

namespace Utility {

int64_t MyRandom::mEvenFactor = 0;
int64_t MyRandom::mOddFactor = 0;
int64_t MyRandom::mFirstValue = 0;
int64_t MyRandom::mCurValue = 0;
int64_t MyRandom::mCount = 0;

namespace {

// 32-bit two's-complement arithmetic done on unsigned values, so that it wraps without undefined
// behaviour; the conversion back to signed is modular.
int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// A float truncated toward zero and saturated to the 32-bit range (NaN gives 0).
int32_t TruncateToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

void MyRandom::SetSeed(int32_t seed) {
  uint32_t magnitude = seed < 0 ? 0u - U(seed) : U(seed);
  int32_t s = Wrap(magnitude + 1u);
  mEvenFactor = Wrap(2u * U(s) + 2u);
  int32_t triple = Wrap(3u * U(s));
  mOddFactor = Wrap(U(triple / 2) + 1u);
  _NextValue();
  mFirstValue = mCurValue;
}

void MyRandom::_NextValue() {
  // |odd| and |cur| stay below 2^31, so the product fits; the sum is taken modulo 2^64 all the
  // same, since the counter only grows.
  uint64_t v = static_cast<uint64_t>(mEvenFactor) +
               static_cast<uint64_t>(mOddFactor) * static_cast<uint64_t>(mCurValue) +
               static_cast<uint64_t>(mCount);
  mCount += 1;
  mCurValue = static_cast<int64_t>(v) % M;
  if (mCurValue == mFirstValue) {
    mCurValue = (mFirstValue + mCount) % M;
    mCount = 0;
  }
}

int32_t MyRandom::Range(int32_t begin, int32_t end) {
  int64_t d = end == begin ? 1 : Wrap(U(end) - U(begin));
  _NextValue();
  int64_t offset = mCurValue % d;
  return Wrap(U(begin) + static_cast<uint32_t>(offset));
}

float MyRandom::Value01() {
  _NextValue();
  return static_cast<float>(mCurValue % 10000) / 10000.0f;
}

float MyRandom::Range(float begin, float end) {
  float span = end - begin;
  if (span <= 1) {
    float value = Value01();
    // An empty span has no remainder to take: it yields its one value.
    return span == 0 ? begin : std::fmod(value, span) + begin;
  }
  int32_t n = Range(TruncateToInt(begin), TruncateToInt(end - 1));
  return Value01() + static_cast<float>(n);
}

}  // namespace Utility
