#include "platform/desktop/IcmpPing.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/desktop/InterfaceReachability.h"

namespace tw::platform::desktop {
namespace {

using namespace std::chrono_literals;

// Polls as the frame loop would; the worker finishes by its own timeout in any case.
void WaitUntilDone(const PingRequest& ping) {
  const auto limit = std::chrono::steady_clock::now() + 10s;
  while (!ping.IsDone() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(1ms);
}

TEST(Ping, LoopbackCompletesWithARoundTripOrAFailure) {
  InterfaceReachability reachability(true);
  IcmpPing ping(reachability);
  // Several at once, as the connection check starts one per resolver.
  std::vector<std::unique_ptr<PingRequest>> pings;
  pings.reserve(4);
  for (int i = 0; i < 4; ++i) pings.push_back(ping.Start("127.0.0.1", 2s));
  for (const auto& request : pings) {
    WaitUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    // ICMP sockets may be denied here; that is a failed ping (-1), never a crash.
    EXPECT_GE(request->RoundTripMs(), -1);
    EXPECT_LT(request->RoundTripMs(), 2000);
  }
}

TEST(Ping, FailsAtOnceWhileOfflineOrForABadAddress) {
  InterfaceReachability reachability(false);
  IcmpPing ping(reachability);
  for (const char* address : {"127.0.0.1", "8.8.8.8"}) {
    auto request = ping.Start(address, 2s);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->RoundTripMs(), -1);
  }
  reachability.SetOverride(true);
  for (const char* bad : {"", "localhost", "256.0.0.1", "::1", "1.2.3"}) {
    auto request = ping.Start(bad, 2s);
    EXPECT_TRUE(request->IsDone()) << bad;
    EXPECT_EQ(request->RoundTripMs(), -1) << bad;
  }
}

TEST(Ping, DroppingAPingNeverWaitsForItsTimeout) {
  InterfaceReachability reachability(true);
  IcmpPing ping(reachability);
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    // Dropped at once, while its thread may still be sending or waiting for the answer.
    auto request = ping.Start("127.0.0.1", 30s);
  }
  // Had any drop waited for its request's timeout, the loop would have taken 30 s at least.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
}

}  // namespace
}  // namespace tw::platform::desktop
