/*
 * Checks how scenes replace one another: the order of calls during a load, what survives it, and
 * when a load takes effect. Components and the sceneLoaded listener write to one log, so
 * destruction, waking and the loaded event can be compared in sequence. A load asked for from
 * outside an update happens within the call, while one from inside an update is put off until the
 * phase ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "support/SteppedRuntime.h"

using namespace tw::engine;

namespace {

// The unnamed namespace keeps this log local to these tests, so another test source can use the
// same name.
std::vector<std::string> gLog;

struct Marker : Component {
  std::string id;
  explicit Marker(std::string i) : id(std::move(i)) {}
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

// A manager that keeps itself across loads as soon as it wakes.
struct KeepSelf : Component {
  void Awake() override {
    gLog.push_back("keep.Awake");
    Runtime::Get().scenes().DontDestroyOnLoad(object());
  }
};

// Loads another scene from inside its own update, which destroys it.
struct Loader : Component {
  std::string target;
  void Update() override {
    Runtime::Get().scenes().LoadScene(target);
    // This line is reached on a living component because the load has only been queued.
    gLog.push_back("loader.after-call");
  }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    auto& sm = rt->scenes();
    // Order of registration sets the build index: A gets 0 and B gets 1.
    sm.Register("A", [](Scene& s) { s.CreateRoot("RootA").Add<Marker>("a"); });
    sm.Register("B", [](Scene& s) {
      Object& canvas = s.CreateRoot("Canvas");
      canvas.tag = "Canvas";
      canvas.Add<Marker>("b");
    });
    sm.sceneLoaded.Add([](Scene& s) { gLog.push_back("loaded:" + s.name()); });
  }
  tw::test::SteppedRuntime rt;
};

TEST_F(Scenes, LoadWakesTheNewSceneRaisesLoadedThenStartsAndKeepsPersistentObjects) {
  auto& sm = rt->scenes();
  ASSERT_TRUE(sm.LoadScene("A"));
  Object& kept = sm.activeScene()->CreateRoot("Manager");
  kept.Add<Marker>("kept");
  sm.DontDestroyOnLoad(kept);
  // A frame lets the first scene's Start calls pass before the log is cleared, so that only the
  // effects of the next load remain.
  rt.Frame();
  gLog.clear();
  ASSERT_TRUE(sm.LoadScene("B"));
  // "kept" is absent because its object moved to the persistent scene. "b.Start" is present though
  // no frame has run since the load.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDestroy", "b.Awake", "loaded:B", "b.Start"}));
  EXPECT_EQ(sm.activeScene()->name(), "B");
  EXPECT_EQ(sm.activeScene()->buildIndex(), 1);
  EXPECT_EQ(sm.FindObject("Manager"), &kept);
  EXPECT_NE(sm.FindWithTag("Canvas"), nullptr);
  // An unknown name is refused and leaves the current scene in place.
  EXPECT_FALSE(sm.LoadScene("Nowhere"));
  EXPECT_EQ(sm.activeScene()->name(), "B");
}

TEST_F(Scenes, ARootThatLeavesTheSceneWhileWakingDoesNotSkipTheNext) {
  auto& sm = rt->scenes();
  sm.Register("C", [](Scene& s) {
    // Waking this root takes it out of the scene's list, and Canvas moves from index 1 to 0. A
    // plain walk by index would go on at 1 and miss it.
    s.CreateRoot("Managers").Add<KeepSelf>();
    s.CreateRoot("Canvas").Add<Marker>("canvas");
  });
  sm.LoadScene("C");
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "keep.Awake"), gLog.end());
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "canvas.Awake"), gLog.end());
  EXPECT_EQ(sm.persistentScene().FindRoot("Managers") != nullptr, true);
}

TEST_F(Scenes, AsyncLoadSwitchesOnALaterFrameAndCanBeHeld) {
  auto& sm = rt->scenes();
  sm.LoadScene("A");
  auto op = sm.LoadSceneAsync("B");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) rt.Frame();
  EXPECT_FALSE(op->isDone());
  // Progress stops at 0.9 while activation is held, however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(sm.activeScene()->name(), "A");
  op->allowSceneActivation = true;
  // One frame after the release is enough for the switch.
  rt.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(sm.activeScene()->name(), "B");
  EXPECT_EQ(sm.LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(Scenes, ALoadAskedForInsideAnUpdateWaitsForThePhaseToEnd) {
  auto& sm = rt->scenes();
  sm.LoadScene("A");
  sm.activeScene()->CreateRoot("L").Add<Loader>().target = "B";
  rt.Frame();
  EXPECT_EQ(sm.activeScene()->name(), "B");
  auto it = std::find(gLog.begin(), gLog.end(), "loader.after-call");
  ASSERT_NE(it, gLog.end());
  // The entry written after the call must come before the old scene's destruction.
  EXPECT_LT(it - gLog.begin(), std::find(gLog.begin(), gLog.end(), "a.OnDestroy") - gLog.begin());
}

}  // namespace
