/*
 * Checks how a signal behaves when its listeners change while it is being raised, and that a
 * copied signal has a listener list of its own. The listeners write to captured locals, which are
 * compared with the expected calls.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tw::engine::Signal;

TEST(Signals, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  Signal<int> signal;
  std::vector<std::string> log;
  // Captured by reference because the id exists only once the later Add returns, which is before
  // the first raise.
  int second = 0;
  signal.Add([&](int n) {
    log.push_back("first " + std::to_string(n));
    if (n == 1) {
      signal.Remove(second);
      signal.Add([&](int m) { log.push_back("added " + std::to_string(m)); });
    }
  });
  second = signal.Add([&](int n) { log.push_back("second " + std::to_string(n)); });

  signal.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1"}));
  // One listener left and one joined, so the count is still 2.
  EXPECT_EQ(signal.size(), 2u);
  log.clear();
  signal.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(Signals, AListenerThatClearsTheSignalFinishesTheRaiseSafely) {
  Signal<> signal;
  auto state = std::make_shared<int>(0);
  int calls = 0;
  signal.Add([&signal, state, &calls] {
    signal.Clear();
    // Its own captures are still alive after the clear.
    *state += 1;
    ++calls;
  });
  signal.Add([&calls] { ++calls; });
  signal.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(*state, 1);
  EXPECT_EQ(signal.size(), 0u);
  signal.Raise();
  EXPECT_EQ(calls, 2);
}

TEST(Signals, ACopyKeepsItsOwnListeners) {
  Signal<> original;
  int a = 0, b = 0;
  original.Add([&a] { ++a; });
  // The copy starts with the listener that increments a, so raising both signals brings a to 2 and
  // b to 1.
  Signal<> copy = original;
  copy.Add([&b] { ++b; });
  original.Raise();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  copy.Raise();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(original.size(), 1u);
  EXPECT_EQ(copy.size(), 2u);
}
