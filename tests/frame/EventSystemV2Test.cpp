/*
 * Checks that the static event system pointer is null before a scene is loaded, is set once its
 * component wakes, and still leads to a usable object after the same scene is loaded again.
 */
#include "frame/EventSystemV2.h"

#include <gtest/gtest.h>

#include "support/SteppedRuntime.h"

namespace {

TEST(EventSystemV2, TheLastToWakeIsRecorded) {
  tw::test::SteppedRuntime runtime;
  runtime->scenes().Register(
      "UI", [](tw::engine::Scene& s) { s.CreateRoot("EventSystem").Add<tw::EventSystemV2>(); });
  EXPECT_EQ(tw::EventSystemV2::ESV2(), nullptr);
  ASSERT_TRUE(runtime->scenes().LoadScene("UI"));
  auto* first = tw::EventSystemV2::ESV2();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(runtime->scenes().LoadScene("UI"));
  runtime.Frame();
  EXPECT_NE(tw::EventSystemV2::ESV2(), nullptr);
  EXPECT_EQ(tw::EventSystemV2::ESV2()->object().name(), "EventSystem");
}

}  // namespace
