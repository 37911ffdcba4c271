// Small value holders that pack flags and small numbers into one unsigned integer: single bits and
// runs of adjacent bits read and written as numbers, bit 0 being the least significant. The three
// widths, MyBitSet8, MyBitSet16 and MyBitSet32, share this one template. A bad index, run or value
// throws std::out_of_range naming the class, and leaves the stored bits as they were.
// A plain value; used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Utility {

// The class name carried in error messages, as a template argument.
template <std::size_t N>
struct MyBitSetName {
  char text[N];
  constexpr MyBitSetName(const char (&name)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
};

template <class T, class WidthType, WidthType Width, MyBitSetName Name>
class MyBitSet {
 public:
  static constexpr WidthType NUM_BIT = Width;

  [[nodiscard]] T Value() const { return mValue; }
  void SetValue(T value) { mValue = value; }
  void Reset() { mValue = 0; }

  void SetValueOfBit(uint8_t index, bool value) {
    CheckIndex(index);
    const T mask = static_cast<T>(T{1} << index);
    mValue = static_cast<T>(value ? mValue | mask : mValue & ~mask);
  }

  [[nodiscard]] bool GetValueOfBit(uint8_t index) const {
    CheckIndex(index);
    return (mValue >> index) & 1u;
  }

  // Stores `value` in bits fromIndex..toIndex (both included), fromIndex being the run's lowest
  // bit. A run has 2 to NUM_BIT - 1 bits: single bits go through SetValueOfBit and the whole
  // value through SetValue.
  void SetValueOfBits(uint8_t fromIndex, uint8_t toIndex, T value) {
    // Counted modulo 256, so a toIndex below fromIndex gives a large count or 0.
    const uint8_t numBits = static_cast<uint8_t>(toIndex - fromIndex + 1);
    if (numBits <= 1) Fail("Number of bits less than or equals 1");
    if (numBits >= NUM_BIT)
      Fail("Number of bits greater than or equals " + std::to_string(static_cast<int>(NUM_BIT)));
    if (value > _GetMaxValue(numBits)) Fail("Value out of range.");
    // Checked before any bit is touched, so a refused run leaves the value whole.
    CheckIndex(toIndex);
    const T runMask = static_cast<T>(_GetMaxValue(numBits) << fromIndex);
    mValue = static_cast<T>((mValue & ~runMask) | static_cast<T>(value << fromIndex));
  }

  // Bits fromIndex..toIndex as a number, bit fromIndex becoming bit 0. A run has at least two
  // bits and ends inside the width.
  [[nodiscard]] T GetValueOfBits(uint8_t fromIndex, uint8_t toIndex) const {
    if (fromIndex >= toIndex) Fail("fromIndex greater than or equals toIndex");
    CheckIndex(toIndex);
    const uint8_t numBits = static_cast<uint8_t>(toIndex - fromIndex + 1);
    return static_cast<T>((mValue >> fromIndex) & _GetMaxValue(numBits));
  }

  // The largest number that numBits bits hold: 2^numBits - 1 for 1 to NUM_BIT, else 0.
  [[nodiscard]] static constexpr T _GetMaxValue(uint8_t numBits) {
    if (numBits == 0 || numBits > NUM_BIT) return 0;
    return static_cast<T>((uint64_t{1} << numBits) - 1);
  }

 private:
  static void CheckIndex(uint8_t index) {
    if (index >= NUM_BIT) Fail("Index out of range.");
  }
  [[noreturn]] static void Fail(const std::string& text) {
    throw std::out_of_range("[" + std::string(Name.text) + "] " + text);
  }

  T mValue = 0;
};

using MyBitSet8 = MyBitSet<uint8_t, int32_t, 8, "MyBitSet8">;
using MyBitSet16 = MyBitSet<uint16_t, uint8_t, 16, "MyBitSet16">;
using MyBitSet32 = MyBitSet<uint32_t, uint8_t, 32, "MyBitSet32">;

}  // namespace Utility
