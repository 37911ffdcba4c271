/*
 * Checks that callbacks raised on other threads are queued and run on the main thread at the next
 * frame, in the order they came in. The queue belongs to the handler's scene: entries still
 * waiting when it goes, and calls made after that, are dropped.
 */
#include "emulation/DelegateHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "support/SteppedRuntime.h"

namespace {

using tw::DelegateHandler;

// These are globals because the callback is a plain function pointer and cannot carry any state.
std::vector<std::string> ran;
std::thread::id mainThread;
bool ranOffMain = false;
void Record(const char* text) {
  if (std::this_thread::get_id() != mainThread) ranOffMain = true;
  ran.emplace_back(text);
}

class Queue : public ::testing::Test {
 protected:
  void SetUp() override {
    ran.clear();
    mainThread = std::this_thread::get_id();
    rt->scenes().Register(
        "Game", [](tw::engine::Scene& s) { s.CreateRoot("Canvas").Add<DelegateHandler>(); });
    rt->scenes().Register("Empty", [](tw::engine::Scene&) {});
    rt->scenes().LoadScene("Game");
  }
  tw::test::SteppedRuntime rt;
};

TEST_F(Queue, CallsFromOtherThreadsRunOnTheMainThreadInOrder) {
  std::thread core([] {
    for (int i = 0; i < 200; ++i)
      DelegateHandler::InputStringDelegateInManagedCode(&Record, std::to_string(i).c_str());
  });
  core.join();
  EXPECT_TRUE(ran.empty());
  rt.Frame();
  ASSERT_EQ(ran.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], std::to_string(i));
  EXPECT_FALSE(ranOffMain);
}

TEST_F(Queue, RegistrationHandsTheEntryToTheCoreAndLateCallsAreDropped) {
  // Statics, so that the lambda below captures nothing and can serve as a function pointer.
  static DelegateHandler::InputStringDelegate gotFnc = nullptr;
  static DelegateHandler::InputManagedStringDelegate gotEntry = nullptr;
  auto registration = [](DelegateHandler::InputStringDelegate fnc,
                         DelegateHandler::InputManagedStringDelegate cb) {
    gotFnc = fnc;
    gotEntry = cb;
  };
  ASSERT_TRUE(DelegateHandler::Instance()->AddCallBack(registration, &Record));
  ASSERT_EQ(gotFnc, &Record);
  std::thread link([] { gotEntry(gotFnc, "pause"); });
  link.join();
  rt.Frame();
  EXPECT_EQ(ran, std::vector<std::string>{"pause"});

  gotEntry(gotFnc, "queued before the scene went");
  rt->scenes().LoadScene("Empty");
  gotEntry(gotFnc, "after");
  EXPECT_EQ(DelegateHandler::PendingCount(), 0u);
  rt.Frame();
  EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
