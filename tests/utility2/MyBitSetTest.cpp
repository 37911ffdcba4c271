/*
 * Checks bit sets of 8, 16 and 32 bits through their public calls, comparing the stored number
 * after each step with one worked out by hand. A run of bits is named by its first and last index,
 * both included and counted from the low end, and holds a number of its own. Refused calls throw,
 * and FailureOf turns the exception into its text so that a whole message can be compared. Several
 * tests also read the value after a refusal, because a failed write must leave it as it was.
 */
#include "utility/MyBitSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Utility::MyBitSet16;
using Utility::MyBitSet32;
using Utility::MyBitSet8;

// The message of the failure `call` throws, or "" when it does not throw.
std::string FailureOf(const std::function<void()>& call) {
  // Only std::out_of_range is caught, so the exception type is tested too: one of an unrelated
  // type escapes and fails the test.
  try {
    call();
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "";
}

TEST(MyBitSet, SingleBitsSetAndClearOnlyTheirOwnBit) {
  MyBitSet8 bits;
  // Bit 7 is the top bit of 8, worth 128. Setting bit 0 and then clearing bit 7 leaves 1, so
  // neither call touches the other bit.
  bits.SetValueOfBit(7, true);
  EXPECT_EQ(bits.Value(), 128);
  bits.SetValueOfBit(0, true);
  bits.SetValueOfBit(7, false);
  EXPECT_EQ(bits.Value(), 1);
  EXPECT_TRUE(bits.GetValueOfBit(0));
  EXPECT_FALSE(bits.GetValueOfBit(7));

  MyBitSet32 wide;
  wide.SetValueOfBit(31, true);
  EXPECT_EQ(wide.Value(), 0x8000'0000u);
  EXPECT_TRUE(wide.GetValueOfBit(31));
  wide.Reset();
  EXPECT_EQ(wide.Value(), 0u);
}

TEST(MyBitSet, IndicesPastTheWidthFailNamingTheClass) {
  MyBitSet8 b8;
  MyBitSet16 b16;
  MyBitSet32 b32;
  EXPECT_EQ(FailureOf([&] { b8.SetValueOfBit(8, true); }), "[MyBitSet8] Index out of range.");
  EXPECT_EQ(FailureOf([&] { (void)b8.GetValueOfBit(255); }), "[MyBitSet8] Index out of range.");
  EXPECT_EQ(FailureOf([&] { b16.SetValueOfBit(16, true); }), "[MyBitSet16] Index out of range.");
  EXPECT_EQ(FailureOf([&] { (void)b32.GetValueOfBit(32); }), "[MyBitSet32] Index out of range.");
  EXPECT_EQ(FailureOf([&] { (void)b16.GetValueOfBits(3, 16); }),
            "[MyBitSet16] Index out of range.");
  // The refused write to index 8 must not wrap round to bit 0 or change any other bit.
  EXPECT_EQ(b8.Value(), 0);
}

TEST(MyBitSet, RunsStoreAndReadNumbersBesideOtherBits) {
  MyBitSet8 bits;
  // Bits 2 to 4 hold 5, which is 101, so the whole value is 5 shifted left by 2, or 20.
  bits.SetValueOfBits(2, 4, 5);
  EXPECT_EQ(bits.Value(), 20);
  EXPECT_EQ(bits.GetValueOfBits(2, 4), 5);

  bits.SetValue(0xFF);
  bits.SetValueOfBits(2, 4, 2);  // 010 in place of 111
  EXPECT_EQ(bits.Value(), 0b1110'1011);
  EXPECT_EQ(bits.GetValueOfBits(2, 4), 2);
  EXPECT_EQ(bits.GetValueOfBits(0, 7), 0b1110'1011) << "reading the whole width is allowed";

  MyBitSet16 b16;
  b16.SetValue(0xA5C3);
  // The top two bits of 0xA5C3 are 10 and become 01, which turns the high byte 1010'0101 into
  // 0110'0101, or 0x65. The low byte stays 0xC3.
  b16.SetValueOfBits(14, 15, 1);
  EXPECT_EQ(b16.Value(), 0x65C3);
  EXPECT_EQ(b16.GetValueOfBits(8, 15), 0x65);

  MyBitSet32 b32;
  b32.SetValue(0xFFFF'FFFF);
  b32.SetValueOfBits(1, 30, 0);
  EXPECT_EQ(b32.Value(), 0x8000'0001u);
  EXPECT_EQ(b32.GetValueOfBits(0, 31), 0x8000'0001u);
  EXPECT_EQ(b32.GetValueOfBits(30, 31), 2u);
}

// A write to a run needs at least 2 bits and fewer than the full width, although a read may cover
// the whole width.
TEST(MyBitSet, RefusedRunsNameTheirFaultAndLeaveTheValue) {
  struct Case {
    uint8_t from, to;
    uint32_t value;
    const char* message;
  } cases[] = {
      {2, 4, 8, "[MyBitSet8] Value out of range."},
      {3, 3, 1, "[MyBitSet8] Number of bits less than or equals 1"},
      {4, 3, 0, "[MyBitSet8] Number of bits less than or equals 1"},  // counts 0 bits
      {0, 7, 255, "[MyBitSet8] Number of bits greater than or equals 8"},
      {5, 2, 0, "[MyBitSet8] Number of bits greater than or equals 8"},  // wraps to 254 bits
      {6, 8, 1, "[MyBitSet8] Index out of range."},
  };
  for (const auto& c : cases) {
    MyBitSet8 bits;
    // All bits start as ones so that clearing the run before the checks would show: the row {2, 4,
    // 8} would then leave 0xE3.
    bits.SetValue(0xFF);
    EXPECT_EQ(FailureOf([&] { bits.SetValueOfBits(c.from, c.to, static_cast<uint8_t>(c.value)); }),
              c.message)
        << int(c.from) << ".." << int(c.to);
    EXPECT_EQ(bits.Value(), 0xFF) << int(c.from) << ".." << int(c.to);
  }

  MyBitSet16 b16;
  b16.SetValue(0xC000);
  EXPECT_EQ(FailureOf([&] { b16.SetValueOfBits(14, 16, 1); }), "[MyBitSet16] Index out of range.");
  EXPECT_EQ(b16.Value(), 0xC000) << "a run that ends past the width clears nothing";
  EXPECT_EQ(FailureOf([&] { b16.SetValueOfBits(0, 15, 1); }),
            "[MyBitSet16] Number of bits greater than or equals 16");
}

TEST(MyBitSet, RunValuesAreBoundedByTheRunLength) {
  MyBitSet32 b32;
  // Bits 2 to 29 make 28 bits, whose largest number is 2^28 - 1 = 268'435'455. One more is refused
  // and the stored number stays.
  b32.SetValueOfBits(2, 29, 268'435'455);
  EXPECT_EQ(b32.GetValueOfBits(2, 29), 268'435'455u);
  EXPECT_EQ(FailureOf([&] { b32.SetValueOfBits(2, 29, 268'435'456); }),
            "[MyBitSet32] Value out of range.");
  EXPECT_EQ(b32.GetValueOfBits(2, 29), 268'435'455u);
}

TEST(MyBitSet, ReadingARunOfOneBitOrBackwardsFails) {
  MyBitSet8 b8;
  MyBitSet32 b32;
  EXPECT_EQ(FailureOf([&] { (void)b8.GetValueOfBits(5, 5); }),
            "[MyBitSet8] fromIndex greater than or equals toIndex");
  EXPECT_EQ(FailureOf([&] { (void)b32.GetValueOfBits(9, 2); }),
            "[MyBitSet32] fromIndex greater than or equals toIndex");
}

TEST(MyBitSet, MaxValueCoversEveryWidthAndIsZeroOutside) {
  EXPECT_EQ(MyBitSet8::_GetMaxValue(0), 0);
  EXPECT_EQ(MyBitSet8::_GetMaxValue(1), 1);
  EXPECT_EQ(MyBitSet8::_GetMaxValue(3), 7);
  EXPECT_EQ(MyBitSet8::_GetMaxValue(8), 255);
  EXPECT_EQ(MyBitSet8::_GetMaxValue(9), 0);
  EXPECT_EQ(MyBitSet16::_GetMaxValue(16), 0xFFFF);
  EXPECT_EQ(MyBitSet16::_GetMaxValue(17), 0);
  EXPECT_EQ(MyBitSet32::_GetMaxValue(31), 0x7FFF'FFFFu);
  EXPECT_EQ(MyBitSet32::_GetMaxValue(32), 0xFFFF'FFFFu);
  EXPECT_EQ(MyBitSet32::_GetMaxValue(255), 0u);
  // The type of NUM_BIT differs between the classes, and a change to either type stops the build
  // here.
  static_assert(std::is_same_v<decltype(MyBitSet8::NUM_BIT), const int32_t>);
  static_assert(std::is_same_v<decltype(MyBitSet16::NUM_BIT), const uint8_t>);
}

}  // namespace
