/*
 * Checks the periodic and the immediate internet check against a fake device whose pings and
 * reachability the test controls. Run steps the game clock and notes when pings start, Answer sets
 * what the pings report, and Record collects the results passed to callbacks. The periodic check
 * pings one resolver at a time and picks the next wait by the outcome, while the immediate check
 * pings all resolvers at once. Most time checks stop shortly before and shortly after a limit, so
 * the order of Answer, Run and the changes of reachability matters.
 */
#include "utility/MyInternetChecking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace {

using Utility::MyInternetChecking;
using Frequency = MyInternetChecking::EFrequency;

// The device is declared before the runtime, so it is built first and outlives it.
class InternetChecking : public ::testing::Test {
 protected:
  void SetUp() override {
    rt->scenes().Register("A", [](tw::engine::Scene&) {});
    rt->scenes().Register("B", [](tw::engine::Scene&) {});
    rt->scenes().LoadScene("A");
    checker = MyInternetChecking::Instance();
    ASSERT_NE(checker, nullptr);
  }

  // Steps frames for `seconds`, noting the game time at which each new ping started.
  void Run(double seconds) {
    // The small tolerance absorbs the rounding of the summed 1/60 steps, which could otherwise add
    // a frame at the end.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
      rt.Frame();
      while (pingTimes.size() < device.ping->started.size()) pingTimes.push_back(rt->time().time);
    }
  }
  // The answer stays in force for later pings and also reaches those already under way. A negative
  // round trip stands for a failed ping.
  void Answer(int roundTripMs) {
    device.ping->state->answered = true;
    device.ping->state->roundTripMs = roundTripMs;
  }
  const std::vector<std::string>& Pinged() const { return device.ping->started; }

  tw::test::FakeDevice device;
  tw::test::SteppedRuntime rt;
  MyInternetChecking* checker = nullptr;
  std::vector<double> pingTimes;
  std::vector<bool> results;
  MyInternetChecking::Callback Record() {
    return [this](bool ok) { results.push_back(ok); };
  }
};

TEST_F(InternetChecking, IsOneObjectThatSurvivesSceneLoads) {
  EXPECT_EQ(MyInternetChecking::Instance(), checker);
  EXPECT_EQ(checker->object().name(), "MyInternetChecking");
  rt->scenes().LoadScene("B");
  rt.Frame();
  EXPECT_EQ(MyInternetChecking::Instance(), checker);
  EXPECT_EQ(checker->Frequency(), Frequency::Never);
}

TEST_F(InternetChecking, WaitsWithoutPingingUntilAPeriodIsChosen) {
  // An answer is ready from the start, so the three seconds without pings come from the frequency
  // alone.
  Answer(5);
  Run(3);
  EXPECT_TRUE(Pinged().empty());
  EXPECT_FALSE(checker->IsConnecting());
  checker->SetFrequency(Frequency::Always, Record());
  Run(0.1);
  EXPECT_EQ(Pinged(), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(checker->IsConnecting());
}

TEST_F(InternetChecking, AnsweringResolverIsPolledAgainEachFullPeriod) {
  Answer(5);
  checker->SetFrequency(Frequency::Always, Record());
  // With a period of one second, pings start at about 0, 1, 2 and 3 seconds, which makes four
  // within 3.2 seconds.
  Run(3.2);
  EXPECT_EQ(Pinged(), std::vector<std::string>(4, "127.0.0.1"));
  for (size_t i = 1; i < pingTimes.size(); ++i)
    EXPECT_NEAR(pingTimes[i] - pingTimes[i - 1], 1.0, 0.05) << i;
  EXPECT_EQ(results, std::vector<bool>{true}) << "the first result is reported once";
  EXPECT_TRUE(checker->IsConnecting());

  // No frame runs between this change and the question, so the reachability must be read when
  // IsConnecting is called and not at the next check.
  device.reachability->reachable = false;
  EXPECT_FALSE(checker->IsConnecting()) << "the device's word counts at once";
  device.reachability->reachable = true;
  checker->SetFrequency(Frequency::Never);
  EXPECT_FALSE(checker->IsConnecting());
}

TEST_F(InternetChecking, FailuresAlternateBetweenTheListsAndComeBackSooner) {
  Answer(-1);
  checker->SetFrequency(Frequency::Regularly, Record());
  // Failed checks come 0.99 s apart here, so the ninth ping starts at about 7.92 s. The lists take
  // turns and keep separate places: the one with three entries wraps at the eighth ping, the one
  // with four at the ninth.
  Run(8.5);
  const std::vector<std::string> expected = {"127.0.0.1", "127.0.0.5", "127.0.0.2",
                                             "127.0.0.6", "127.0.0.3", "127.0.0.7",
                                             "127.0.0.4", "127.0.0.5", "127.0.0.1"};
  ASSERT_GE(Pinged().size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(Pinged().begin(), Pinged().begin() + 9), expected);
  for (size_t i = 1; i < pingTimes.size(); ++i)
    EXPECT_NEAR(pingTimes[i] - pingTimes[i - 1], 0.99, 0.05) << i;
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(checker->IsConnecting());
}

TEST_F(InternetChecking, SilentResolverCountsAsFailedAfterOneSecond) {
  checker->SetFrequency(Frequency::Always, Record());
  Run(0.9);
  EXPECT_TRUE(results.empty());
  Run(0.2);
  EXPECT_EQ(results, std::vector<bool>{false});
  Run(0.4);
  ASSERT_EQ(Pinged().size(), 2u);
  EXPECT_EQ(Pinged()[1], "127.0.0.5");
  // The silent ping uses up its full second, and then the shorter wait after a failure, 0.33 s for
  // this frequency, passes before the other list is tried.
  EXPECT_NEAR(pingTimes[1] - pingTimes[0], 1.0 + 0.33, 0.05);
}

TEST_F(InternetChecking, NoNetworkReportsFalseWithoutPingingAndRetriesSooner) {
  device.reachability->reachable = false;
  double reported = -1;
  checker->SetFrequency(Frequency::Occasionally, [&](bool ok) {
    results.push_back(ok);
    reported = rt->time().time;
  });
  Run(0.1);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(checker->IsConnecting());
  device.reachability->reachable = true;
  Answer(5);
  // The network is back and would answer, but the wait already begun is kept: nothing is pinged by
  // 2.9 s, and the ping comes at about 2.97 s after the report.
  Run(2.8);
  EXPECT_TRUE(Pinged().empty());
  Run(0.3);
  ASSERT_EQ(Pinged().size(), 1u);
  EXPECT_NEAR(pingTimes[0] - reported, 2.97, 0.05);
}

TEST_F(InternetChecking, ALaterCallbackReplacesOneStillWaiting) {
  int first = 0;
  checker->SetFrequency(Frequency::Always, [&](bool) { ++first; });
  checker->SetFrequency(Frequency::Regularly, Record());
  checker->SetFrequency(Frequency::Always);  // no callback: the waiting one stays
  Answer(5);
  Run(2.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(InternetChecking, ImmediateCheckPingsEveryResolverAndAnswersOnce) {
  checker->CheckConnection(Record());
  // All seven pings start inside the call, before any frame runs, with the local list ahead of the
  // global one.
  EXPECT_EQ(Pinged(), (std::vector<std::string>{"127.0.0.5", "127.0.0.6", "127.0.0.7", "127.0.0.1",
                                                "127.0.0.2", "127.0.0.3", "127.0.0.4"}));
  Run(2);
  EXPECT_TRUE(results.empty());
  Answer(12);
  Run(0.05);
  EXPECT_EQ(results, std::vector<bool>{true});
  // Running past the five-second limit shows that neither the other answers nor the timeout
  // reports a second result.
  Run(5);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(InternetChecking, ImmediateCheckFailsOnSilenceFailedPingsOrNoNetwork) {
  checker->CheckConnection(Record());
  // The two runs stop at 4.9 and 5.1 seconds, on either side of the five-second limit.
  Run(4.9);
  EXPECT_TRUE(results.empty());
  Run(0.2);
  EXPECT_EQ(results, std::vector<bool>{false});

  Answer(-1);
  checker->CheckConnection(Record());
  Run(4.9);
  EXPECT_EQ(results.size(), 1u) << "failed pings do not end the wait";
  Run(0.2);
  EXPECT_EQ(results, (std::vector<bool>{false, false}));

  device.reachability->reachable = false;
  const size_t pinged = Pinged().size();
  checker->CheckConnection(Record());
  EXPECT_EQ(results, (std::vector<bool>{false, false, false})) << "answered at once";
  EXPECT_EQ(Pinged().size(), pinged);
  // The network is still off, so the path that answers at once runs here with no callback to call.
  checker->CheckConnection(nullptr);
  Run(0.1);
}

TEST_F(InternetChecking, ResolverListsAreSettingsAndNeverEmpty) {
  // An empty list is refused and the four earlier entries stay in use.
  EXPECT_FALSE(checker->SetGlobalDns({}));
  EXPECT_EQ(checker->GlobalDns().size(), 4u);
  ASSERT_TRUE(checker->SetGlobalDns({"127.0.1.1"}));
  ASSERT_TRUE(checker->SetLocalDns({"127.0.2.1", "127.0.2.2"}));
  Answer(-1);
  checker->SetFrequency(Frequency::Always);
  Run(5.5);
  ASSERT_GE(Pinged().size(), 4u);
  // A list of one entry gives the same address at each of its turns, while the other list moves on
  // from its first entry to its second.
  EXPECT_EQ(std::vector<std::string>(Pinged().begin(), Pinged().begin() + 4),
            (std::vector<std::string>{"127.0.1.1", "127.0.2.1", "127.0.1.1", "127.0.2.2"}));
}

}  // namespace
