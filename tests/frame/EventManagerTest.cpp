/*
 * Checks named events and the hidden debug-log button. Listeners are registered through static
 * calls and can be added before any EventManager exists, but a trigger reaches them only once a
 * scene has created one. The recorded names show the order of the calls.
 */
#include "frame/EventManager.h"

#include <gtest/gtest.h>

#include "frame/EnableDebugLog.h"
#include "support/SteppedRuntime.h"
#include "utility/MyLogger.h"

namespace {

using tw::EventManager;

TEST(EventBus, ListenersRunInOrderOnlyWhileTheBusExists) {
  tw::test::SteppedRuntime runtime;
  // Registrations are static, so leftovers from other tests are dropped here and this test's own
  // at its end.
  EventManager::Clear();
  std::vector<std::string> calls;
  auto filter = EventManager::StartListening("ChangeFilter", [&] { calls.push_back("filter"); });
  EventManager::StartListening("ChangeFilter", [&] { calls.push_back("second"); });
  EventManager::TriggerEvent("ChangeFilter");  // no bus yet
  EXPECT_TRUE(calls.empty());

  runtime->scenes().Register(
      "Boot", [](tw::engine::Scene& s) { s.CreateRoot("Events").Add<EventManager>(); });
  ASSERT_TRUE(runtime->scenes().LoadScene("Boot"));
  EventManager::TriggerEvent("ChangeFilter");
  EventManager::TriggerEvent("Nobody");
  EXPECT_EQ(calls, (std::vector<std::string>{"filter", "second"}));

  calls.clear();
  auto twice = [&] { calls.push_back("pixel"); };
  // Registering the same callable twice keeps both entries, so one trigger logs "pixel" twice.
  EventManager::StartListening("TogglePixelPerfect", twice);
  EventManager::StartListening("TogglePixelPerfect", twice);
  // Removal goes by the returned id, so "second" stays on the same event.
  EventManager::StopListening("ChangeFilter", filter);
  EventManager::TriggerEvent("TogglePixelPerfect");
  EventManager::TriggerEvent("ChangeFilter");
  EXPECT_EQ(calls, (std::vector<std::string>{"pixel", "pixel", "second"}));
  EventManager::Clear();
}

TEST(EnableDebugLog, EverySeventhClickTurnsTheLoggerOn) {
  tw::test::SteppedRuntime runtime;
  tw::engine::Object holder("Hidden");
  auto& button = holder.Add<tw::EnableDebugLog>();
  std::vector<int> onAt;
  for (int click = 1; click <= 15; ++click) {
    button.OnClick();
    if (Utility::MyLogger::ENABLE_LOG) onAt.push_back(click);
  }
  // Clicks 8 to 13 are absent, so the logger does not stay on after the seventh click.
  EXPECT_EQ(onAt, (std::vector<int>{7, 14}));
  Utility::MyLogger::ENABLE_LOG = false;
}

}  // namespace
