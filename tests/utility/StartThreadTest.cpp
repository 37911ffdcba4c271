/*
 * Checks that a started thread runs its job first and its callback second, both away from the
 * calling thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "utility/MyUtilities.h"

namespace {

TEST(MyUtilitiesThreads, JobThenCallbackRunOnTheNewThread) {
  std::atomic<int> order{0};
  std::thread::id jobThread, callbackThread;
  {
    auto worker = Utility::MyUtilities::StartThread(
        [&] {
          jobThread = std::this_thread::get_id();
          order = order * 10 + 1;
        },
        [&] {
          callbackThread = std::this_thread::get_id();
          // The job turns 0 into 1 and this turns 1 into 12; the opposite order would give 21.
          order = order * 10 + 2;
        });
  }  // the worker is joined here
  EXPECT_EQ(order, 12);
  // The ids are plain variables, so they are read only after the join.
  EXPECT_EQ(jobThread, callbackThread);
  EXPECT_NE(jobThread, std::this_thread::get_id());
}

}  // namespace
