#include "frame/NetworkManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace {

using tw::NetworkManager;

class Reachability : public ::testing::Test {
 protected:
  void SetUp() override {
    // Analytics listens from the scene the monitor is loaded with.
    runtime->scenes().Register("Boot", [this](tw::engine::Scene& s) {
      auto& monitor = s.CreateRoot("Network").Add<NetworkManager>();
      monitor.internetConnectChanged.Add([this](bool online) { reports.push_back(online); });
    });
    ASSERT_TRUE(runtime->scenes().LoadScene("Boot"));
    manager = NetworkManager::instance();
    ASSERT_NE(manager, nullptr);
  }
  tw::test::FakeDevice device;
  tw::test::SteppedRuntime runtime;
  NetworkManager* manager = nullptr;
  std::vector<bool> reports;
};

TEST_F(Reachability, EveryChangeIsReportedOnceWithinASecond) {
  EXPECT_EQ(reports, std::vector<bool>{true});  // online at launch: reported as it starts
  device.reachability->reachable = false;
  runtime.Run(1.1);
  device.reachability->reachable = true;
  runtime.Run(1.1);
  runtime.Run(1.1);  // still online: nothing new
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(NetworkManager::IsConnect());
  device.reachability->SetOverride(false);  // --offline
  EXPECT_FALSE(NetworkManager::IsConnect());
}

TEST_F(Reachability, OfflineAtLaunchReportsNothingUntilOnline) {
  device.reachability->reachable = false;
  // A fresh monitor in the same state as at launch.
  tw::engine::Object::Destroy(manager->object());
  runtime.Frame();
  ASSERT_TRUE(runtime->scenes().LoadScene("Boot"));
  ASSERT_NE(NetworkManager::instance(), nullptr);
  reports.clear();
  runtime.Run(3);
  EXPECT_TRUE(reports.empty());
  device.reachability->reachable = true;
  runtime.Run(1.1);
  EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(Reachability, ActiveCheckAnswersOnce) {
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };

  manager->CheckConnection(nullptr, 5);  // a null action starts nothing
  EXPECT_TRUE(device.ping->started.empty());

  manager->CheckConnection(record, 2.5f);  // reachable: yes at once
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(device.ping->started.empty());

  device.reachability->reachable = false;
  manager->CheckConnection(record, 0);  // no time: no in the same frame
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  ASSERT_EQ(device.ping->started.size(), 7u);
  EXPECT_EQ(device.ping->started.front(), manager->LOCAL_DNS.front());  // regional ones first
  EXPECT_EQ(device.ping->started.back(), manager->GLOBAL_DNS.back());

  manager->CheckConnection(record, 2.5f);
  runtime.Run(1);
  EXPECT_EQ(answers.size(), 2u);  // still waiting
  device.ping->state->answered = true;
  device.ping->state->roundTripMs = 12;
  runtime.Frame();
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
  runtime.Run(3);
  EXPECT_EQ(answers.size(), 3u);

  device.ping->state->roundTripMs = -1;  // failed pings do not count
  manager->CheckConnection(record, 1);
  runtime.Run(1.2);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false}));

  manager->object().SetActive(false);  // a switched-off monitor still answers
  manager->CheckConnection(record, 5);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false, false}));
}

TEST_F(Reachability, RetryRunsTheStoredCallbackThroughTheCheck) {
  std::optional<bool> answer;
  manager->OnConnectionRetry("");  // nothing stored: nothing happens
  manager->onRetryCallback = [&](bool ok) { answer = ok; };
  device.reachability->reachable = false;
  manager->OnConnectionRetry("retry");
  EXPECT_EQ(answer, false);
}

}  // namespace
