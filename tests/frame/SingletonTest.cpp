/*
 * Loads small scenes into a stepped runtime to check how singleton components claim, keep and lose
 * their one instance, and separately how a packaged tag list sets the ignore flag. The fixture
 * registers three scenes; the tests move between them with LoadScene and run a frame where a
 * removal has to show before they look again. The state that outlives a test is static (the start
 * count, the lazy singleton's quitting state and the tag list), so the tests reset it themselves.
 */
#include <gtest/gtest.h>

#include "frame/CindralDebug.h"
#include "frame/CindralSingleton.h"
#include "frame/SceneSingleton.h"
#include "support/SteppedRuntime.h"
#include "utility/FakeDevice.h"

namespace {

using tw::engine::Object;
using tw::engine::Scene;

struct Manager : tw::CindralSingleton<Manager> {
  // Static, so that a start of any copy counts, even of one whose object is gone by the time of
  // the check.
  static inline int starts = 0;
  int enables = 0;
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
};
struct Sidecar : tw::engine::Component {};
struct Lazy : tw::SceneSingleton<Lazy> {};

class Singletons : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime->scenes().Register("RootCopy", [](Scene& s) {
      auto& o = s.CreateRoot("Managers");
      o.Add<Manager>();
      o.Add<Sidecar>();
    });
    runtime->scenes().Register(
        "Nested", [](Scene& s) { s.CreateRoot("Holder").AddChild("Managers").Add<Manager>(); });
    runtime->scenes().Register("Empty", [](Scene& s) { s.CreateRoot("Nothing"); });
  }
  tw::test::SteppedRuntime runtime;
};

TEST_F(Singletons, TheFirstRootCopySurvivesAndLaterCopiesRemoveTheirWholeObject) {
  EXPECT_EQ(Manager::instance(), nullptr);  // reading creates nothing
  Manager::starts = 0;
  ASSERT_TRUE(runtime->scenes().LoadScene("RootCopy"));
  Manager* first = Manager::instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(runtime->scenes().LoadScene("RootCopy"));
  // Gives the second copy a frame in which its Start would show in the count, if it were still
  // there.
  runtime.Frame();
  EXPECT_EQ(Manager::instance(), first);
  EXPECT_EQ(first->enables, 1);
  EXPECT_EQ(Manager::starts, 1);  // the copy never ran
  // Only the first copy's object is left, with its sidecar; the second went with its sidecar.
  EXPECT_EQ(runtime->scenes().FindObjectsOfType<Manager>(true).size(), 1u);
  EXPECT_EQ(runtime->scenes().FindObjectsOfType<Sidecar>(true).size(), 1u);
}

// The component sits on a child object here, so it is not carried into the next scene as a root
// copy is.
TEST_F(Singletons, ANestedCopyIsRegisteredButDiesWithItsScene) {
  ASSERT_TRUE(runtime->scenes().LoadScene("Nested"));
  ASSERT_NE(Manager::instance(), nullptr);
  ASSERT_TRUE(runtime->scenes().LoadScene("Empty"));
  runtime.Frame();
  EXPECT_EQ(Manager::instance(), nullptr);
  ASSERT_TRUE(runtime->scenes().LoadScene("RootCopy"));
  EXPECT_NE(Manager::instance(), nullptr);  // the next copy to wake takes over
}

TEST_F(Singletons, TheLazyGetterCreatesOnceAndAnswersNoneAfterQuitting) {
  ASSERT_TRUE(runtime->scenes().LoadScene("Empty"));
  Lazy* made = Lazy::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "[Singleton] Lazy");
  EXPECT_EQ(Lazy::Instance(), made);
  ASSERT_TRUE(runtime->scenes().LoadScene("Empty"));
  EXPECT_EQ(Lazy::Instance(), made);  // it survives scene loads
  Object::Destroy(made->object());
  runtime.Frame();
  EXPECT_EQ(Lazy::Instance(), nullptr);
  EXPECT_EQ(Lazy::Instance(), nullptr);
  // The refusal is held in static state that outlives the runtime; clearing it lets a later use of
  // Lazy create again.
  Lazy::ResetQuitting();
}

TEST(DebugTags, TheWildcardAnywhereInTheListDropsUntaggedLines) {
  tw::test::FakeDevice device;
  tw::CindralDebug::Initialise();
  EXPECT_EQ(tw::CindralDebug::tagsList(), "") << "no list packaged: empty";
  EXPECT_FALSE(tw::CindralDebug::ignoreUntaggedLogs());
  // The wildcard entry stands in the middle, alone and last.
  for (const char* list : {"CDL\n_*\nROM", "_*", "ROM\n_*"}) {
    device.resources->files["Configs/debugTags.txt"] = list;
    tw::CindralDebug::Initialise();
    EXPECT_EQ(tw::CindralDebug::tagsList(), list);
    EXPECT_TRUE(tw::CindralDebug::ignoreUntaggedLogs()) << list;
  }
  // The flag is still true from the loop, so this also shows that Initialise clears it.
  device.resources->files["Configs/debugTags.txt"] = "CDL\nROM";
  tw::CindralDebug::Initialise();
  EXPECT_FALSE(tw::CindralDebug::ignoreUntaggedLogs());
  tw::CindralDebug::SetTagsList("");
}

}  // namespace
