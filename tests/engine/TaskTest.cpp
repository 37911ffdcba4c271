/*
 * Drives coroutine tasks and delayed calls of a component with a stepped clock, and checks when
 * they advance and what ends them. Worker logs each point it reaches, so the log shows how far a
 * task got. The fixture loads a scene with one object and its Worker, and the tests move time with
 * single frames or runs of seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "support/SteppedRuntime.h"

using namespace tw::engine;

namespace {

struct Worker : Component {
  std::vector<std::string> log;
  Task Child() {
    log.push_back("child-begin");
    co_await Seconds(0.5);
    log.push_back("child-end");
  }
  Task Steps() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("next-frame");
    co_await Seconds(1.0);
    log.push_back("one-second");
    Task child = Child();
    co_await std::move(child);
    log.push_back("after-child");
  }
  Task Throws() {
    co_await NextFrame();
    throw std::runtime_error("task failure");
  }
  Task AfterThrowingChild() {
    Task t = Throws();
    // The child's exception comes out of this co_await, so the push below is not reached.
    co_await std::move(t);
    log.push_back("unreachable");
  }
  Task RealTime() {
    co_await RealSeconds(1.0);
    log.push_back("real");
  }
};

class Tasks : public ::testing::Test {
 protected:
  void SetUp() override {
    rt->scenes().Register("Test", [](Scene&) {});
    rt->scenes().LoadScene("Test");
    obj = &rt->scenes().activeScene()->CreateRoot("W");
    w = &obj->Add<Worker>();
  }
  tw::test::SteppedRuntime rt;
  Object* obj = nullptr;
  Worker* w = nullptr;
};

TEST_F(Tasks, RunAtOnceToTheFirstWaitThenFollowGameTime) {
  w->StartTask(w->Steps());
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
  rt.Frame();
  EXPECT_EQ(w->log.back(), "next-frame");
  // The wait of 1.0 s is still open after 0.9 s. The next 0.2 s passes it and starts the child,
  // whose own 0.5 s ends within the last 0.6 s.
  rt.Run(0.9);
  EXPECT_EQ(w->log.back(), "next-frame");
  rt.Run(0.2);
  EXPECT_EQ(w->log.back(), "child-begin");
  rt.Run(0.6);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "next-frame", "one-second", "child-begin",
                                              "child-end", "after-child"}));
}

TEST_F(Tasks, EndWhenTheOwnerIsDeactivatedButDelayedCallsDoNot) {
  int calls = 0;
  w->StartTask(w->Steps());
  w->Invoke(0.5, [&] { ++calls; });
  // Steps is at its first wait here, so only "begin" is ever logged, even after reactivation.
  obj->SetActive(false);
  rt.Run(2);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(calls, 1) << "a delayed call still fires while its owner is inactive";
  obj->SetActive(true);
  rt.Run(2);
  EXPECT_EQ(w->log.size(), 1u) << "a stopped task does not resume";
}

TEST_F(Tasks, DelayedCallsEndWithTheirOwner) {
  int calls = 0;
  w->Invoke(0.5, [&] { ++calls; });
  // The owner goes before the 0.5 s are over, so the call is dropped.
  Object::Destroy(*obj);
  rt.Run(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(Tasks, AnExceptionEndsTheWholeTaskAndIsContained) {
  w->StartTask(w->AfterThrowingChild());
  rt.Run(0.5);
  EXPECT_TRUE(w->log.empty());
  w->StartTask(w->Steps());
  EXPECT_EQ(w->log.back(), "begin") << "the component keeps working";
}

TEST_F(Tasks, TimeScaleStopsGameTimeButNotRealTime) {
  w->StartTask(w->Steps());
  rt.Frame();
  // The frame before this has moved Steps on to its one-second game-time wait, which now cannot
  // end.
  rt->SetTimeScale(0);
  w->StartTask(w->RealTime());
  rt.Run(3);
  EXPECT_EQ(w->log.back(), "real");
  EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "one-second"), 0);
}

TEST_F(Tasks, AnInactiveOwnerCannotStartATask) {
  obj->SetActive(false);
  w->StartTask(w->Steps());
  EXPECT_TRUE(w->log.empty());
}

}  // namespace
