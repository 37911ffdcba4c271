/*
 * Pins down the order in which the engine calls a component's lifecycle methods and how objects
 * die and move in the tree. Probes append their id and the name of each call to one shared log,
 * and the tests compare that log with the expected sequence after stepping frames. The fixture
 * clears the log and loads an empty scene before each test, so objects have an active scene to
 * live in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "support/SteppedRuntime.h"

using namespace tw::engine;

namespace {

// Shared by all probes, so it shows the order between components as well as within one. It
// outlives the fixture and must be cleared in SetUp.
std::vector<std::string> gLog;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void Awake() override { gLog.push_back(id + ".Awake"); }
  void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
  void Start() override { gLog.push_back(id + ".Start"); }
  void Update() override { gLog.push_back(id + ".Update"); }
  void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
  void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
  void Ping() { gLog.push_back(id + ".Ping"); }
};

struct Thrower : Component {
  int updates = 0;
  void Update() override {
    // Counted before the throw, so the number tells how often the call was begun.
    ++updates;
    throw std::runtime_error("boom");
  }
};

class ObjectLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    rt->scenes().Register("Test", [](Scene&) {});
    rt->scenes().LoadScene("Test");
  }
  Scene& scene() { return *rt->scenes().activeScene(); }
  tw::test::SteppedRuntime rt;
};

TEST_F(ObjectLifecycle, ActivationRunsWakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  Object& o = scene().CreateRoot("A");
  o.Add<Probe>("a");
  // No frame has run yet: adding to an active object wakes and enables the component within Add
  // itself.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  rt.Frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                            "a.LateUpdate"}));
  gLog.clear();
  o.SetActive(false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable"}));
  rt.Frame();
  EXPECT_EQ(gLog.size(), 1u) << "an inactive object gets no update";
  o.SetActive(true);
  EXPECT_EQ(gLog.back(), "a.OnEnable") << "wake runs once only";
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "a.Awake"), 0);
}

TEST_F(ObjectLifecycle, InactiveParentKeepsChildAsleepUntilActivated) {
  Object& parent = scene().CreateRoot("P");
  parent.SetActive(false);
  Object& child = parent.AddChild("C");
  auto& probe = child.Add<Probe>("c");
  // The component exists, but its wake is held back because the parent is inactive, though the
  // child itself was not switched off.
  EXPECT_TRUE(gLog.empty());
  probe.Ping();  // an inactive object can still be called
  parent.SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.Ping", "c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectLifecycle, DestructionWaitsForTheEndOfTheFrameAndClearsRefs) {
  Object& o = scene().CreateRoot("A");
  auto& p = o.Add<Probe>("a");
  Ref<Probe> ref(p);
  Ref<Object> objRef(o);
  auto bound = Bind(&p, &Probe::Ping);
  rt.Frame();
  gLog.clear();
  Object::Destroy(o);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  // The object marked for destruction still gets its updates in this frame, and then it is
  // disabled and destroyed.
  rt.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_EQ(scene().roots().size(), 0u);
  bound();  // does nothing once the owner is gone
  // There is no "a.Ping" here, which proves that the bound call did not reach the destroyed probe.
  EXPECT_EQ(gLog,
            (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectLifecycle, AnExceptionEndsOnlyThatCall) {
  Object& o = scene().CreateRoot("A");
  auto& t = o.Add<Thrower>();
  // Added to the same object behind the thrower, so an exception that escaped its update would
  // keep this probe from running.
  o.Add<Probe>("after");
  rt.Frame();
  rt.Frame();
  EXPECT_EQ(t.updates, 2);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "after.Update"), 2);
}

TEST_F(ObjectLifecycle, TreeQueriesFindByNamePathAndSiblingOrder) {
  Object& root = scene().CreateRoot("Canvas");
  Object& a = root.AddChild("Panel");
  Object& b = a.AddChild("Button");
  root.AddChild("Other");
  EXPECT_EQ(root.Find("Panel/Button"), &b);
  EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
  EXPECT_EQ(root.FindDeep("Button"), &b);
  // Panel moves from index 0 to index 1, behind Other.
  a.SetAsLastSibling();
  EXPECT_EQ(a.siblingIndex(), 1);
  // Setting a new parent also takes Button out of Panel's children.
  b.SetParent(&root);
  EXPECT_EQ(b.parent(), &root);
  EXPECT_EQ(a.childCount(), 0u);
  a.SetParent(&b);
  b.SetParent(&a);  // a cycle is refused
  EXPECT_EQ(b.parent(), &root);
}

}  // namespace
