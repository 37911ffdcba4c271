/*
 * Checks a tag-filtered logger, a number generator and an event emitter. The first two keep their
 * state in static members, so their tests set those members by hand and depend on the order of the
 * calls. The emitter is an ordinary object, made anew in each test, and is also changed from
 * inside its own callbacks while it is emitting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "utility/MyEventEmitter.h"
#include "utility/MyLogger.h"
#include "utility/MyRandom.h"

namespace {

using Utility::MyEventEmitter;
using Utility::MyLogger;
using Utility::MyRandom;

// SetSeed builds on the values these fields already hold, so a seed gives a repeatable sequence
// only after all five are zeroed.
void ResetRandom() {
  MyRandom::mEvenFactor = MyRandom::mOddFactor = MyRandom::mFirstValue = 0;
  MyRandom::mCurValue = MyRandom::mCount = 0;
}

TEST(MyLogger, FiltersTaggedLinesBySwitchAndTagAndWritesNothingToThePlatformLog) {
  // The logger writes through the app's debug log, silent in this build: a tagged line shows only
  // in the shared builder, and nothing reaches the platform log.
  std::vector<std::string> platformLines;
  tw::platform::ScopedLogSink sink(
      [&](tw::platform::LogLevel, std::string_view, std::string_view text) {
        platformLines.emplace_back(text);
      });
  MyLogger::mStringBuilder.clear();
  MyLogger::ENABLE_LOG = false;
  MyLogger::Log("Control", "off");
  EXPECT_EQ(MyLogger::mStringBuilder, "");

  MyLogger::ENABLE_LOG = true;
  MyLogger::Log("Control", "pad");
  EXPECT_EQ(MyLogger::mStringBuilder, "[Control] pad");
  MyLogger::Log("", "untagged");
  // An empty tag passes the filter and is written as null. The builder holds just the latest
  // tagged line, since "[Control] pad" is gone.
  EXPECT_EQ(MyLogger::mStringBuilder, "[null] untagged");
  MyLogger::Log("Other", "dropped");
  EXPECT_EQ(MyLogger::mStringBuilder, "[null] untagged");
  MyLogger::ENBLE_LOG_TAG = false;
  MyLogger::Log("Control", "filter off");
  // With the tag filter off, a tagged line no longer goes to the builder, which keeps its earlier
  // text.
  EXPECT_EQ(MyLogger::mStringBuilder, "[null] untagged");
  MyLogger::ENBLE_LOG_TAG = true;
  MyLogger::Log(MyLogger::ELevel::Error, "untagged lines leave the builder alone");
  EXPECT_EQ(MyLogger::mStringBuilder, "[null] untagged");
  EXPECT_TRUE(platformLines.empty());
  // The switch is static and would otherwise stay on for the tests that follow.
  MyLogger::ENABLE_LOG = false;
}

TEST(MyRandom, SeedZeroGivesTheKnownSequence) {
  ResetRandom();
  MyRandom::SetSeed(0);
  EXPECT_EQ(MyRandom::mEvenFactor, 4);
  EXPECT_EQ(MyRandom::mOddFactor, 2);
  EXPECT_EQ(MyRandom::mFirstValue, 4);
  std::vector<int> values(4);
  for (int& value : values) value = MyRandom::Range(0, 10);
  // The results are the running values modulo the span of 10: 13 gives 3, 32 gives 2, 71 gives 1
  // and 150 gives 0.
  EXPECT_EQ(values, (std::vector<int>{3, 2, 1, 0}));  // 13, 32, 71, 150
}

TEST(MyRandom, UnseededIsStuckAtOneAndReseedingCarriesState) {
  ResetRandom();
  EXPECT_EQ(MyRandom::Range(0, 10), 1);
  EXPECT_EQ(MyRandom::Range(0, 10), 1);
  // This fits a running value of 1 taken out of 10000, the same 1 that the calls above return.
  EXPECT_FLOAT_EQ(MyRandom::Value01(), 0.0001f);
  EXPECT_EQ(MyRandom::Range(5, 5), 5);

  ResetRandom();
  MyRandom::SetSeed(42);
  std::vector<int> first, second;
  for (int i = 0; i < 5; ++i) first.push_back(MyRandom::Range(0, 1000));
  // Seeding again with the same number does not replay the sequence, because the state left by the
  // first five draws feeds into it.
  MyRandom::SetSeed(42);
  for (int i = 0; i < 5; ++i) second.push_back(MyRandom::Range(0, 1000));
  EXPECT_NE(first, second);
}

TEST(MyRandom, ExtremeArgumentsWrapWithoutFault) {
  ResetRandom();
  // The calls only have to finish, so their results are dropped. The span from INT32_MIN to
  // INT32_MAX is 4294967295, which does not fit in an int.
  for (int seed : {INT32_MIN, INT32_MAX, -1}) {
    MyRandom::SetSeed(seed);
    (void)MyRandom::Range(INT32_MIN, INT32_MAX);
    (void)MyRandom::Range(INT32_MAX, INT32_MIN);
    (void)MyRandom::Range(-3e9f, 3e9f);
  }
  ResetRandom();
  MyRandom::SetSeed(7);
  for (int i = 0; i < 100; ++i) {
    int v = MyRandom::Range(-5, 5);
    EXPECT_GE(v, -5);
    EXPECT_LT(v, 5);
    float f = MyRandom::Range(0.0f, 10.0f);
    EXPECT_GE(f, 0.0f);
    // A float range ends about one below its upper bound: from 0 to 10 the results stay under 9,
    // give or take the rounding margin.
    EXPECT_LT(f, 9.0f + 1e-3f);
    EXPECT_EQ(MyRandom::Range(2.5f, 2.5f), 2.5f);
  }
}

TEST(MyEventEmitter, CallsInOrderAndStopsAtTheListsCurrentEnd) {
  MyEventEmitter emitter;
  std::vector<std::string> calls;
  emitter.Register(1, [&](const std::any& p) {
    // The cast must name the exact type that was emitted, here the int 7; std::any_cast throws on
    // another type.
    calls.push_back("a" + std::to_string(std::any_cast<int>(p)));
    emitter.Register(1, [&](const std::any&) { calls.push_back("late"); });
  });
  emitter.Register(1, [&](const std::any&) { calls.push_back("b"); });
  emitter.Emit(1, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b"}));  // appended during the emit: not called

  MyEventEmitter shrinking;
  calls.clear();
  // The first callback captures these by reference, so they can be filled in by the later
  // registrations as long as that happens before Emit.
  MyEventEmitter::CallbackId b = 0, c = 0;
  shrinking.Register(2, [&](const std::any&) {
    calls.push_back("a");
    shrinking.Unregister(2, b);
    shrinking.Unregister(2, c);
  });
  b = shrinking.Register(2, [&](const std::any&) { calls.push_back("b"); });
  c = shrinking.Register(2, [&](const std::any&) { calls.push_back("c"); });
  // The list shrinks from three entries to one during the first call, so the emit has to compare
  // its position with the current length at each step.
  shrinking.Emit(2, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(MyEventEmitter, RegistrationsAndRemovals) {
  MyEventEmitter emitter;
  int count = 0;
  auto cb = [&](const std::any&) { ++count; };
  emitter.Register(2, cb);
  // The same callable registered twice makes two entries, and each id removes only its own.
  auto id = emitter.Register(2, cb);
  emitter.Emit(2, {});
  EXPECT_EQ(count, 2);
  emitter.Unregister(2, id);
  EXPECT_EQ(emitter.CountOf(2), 1u);
  // Without an id, every callback of this event is removed.
  emitter.Unregister(2);
  emitter.Emit(2, {});
  EXPECT_EQ(count, 2);
  // A callback that clears the whole table ends the emit safely.
  emitter.Register(3, [&](const std::any&) { emitter.UnregisterAll(); });
  emitter.Register(3, cb);
  emitter.Emit(3, {});
  EXPECT_EQ(count, 2);
  // Emitting an event that nobody registered for does nothing.
  emitter.Emit(99, {});
}

}  // namespace
