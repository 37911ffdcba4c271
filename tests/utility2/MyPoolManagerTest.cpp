/*
 * Checks a manager that hands out copies built from registered templates and takes them back for
 * reuse. Each pool has a free and an occupied holder object under the manager, and a copy moves
 * between them on Use and Return. A marker component on the copy records its pool's name and type,
 * which leads Return to the right pool. The tests follow a copy by its parent object and count
 * template builds to tell reuse from a new copy. The manager and the templates outlast a single
 * test unless TearDown removes them.
 */
#include "utility/MyPoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/SteppedRuntime.h"
#include "utility/MyObjectTemplates.h"
#include "utility/MyPoolObject.h"

namespace {

using tw::engine::Object;
using Utility::MyObjectTemplates;
using Utility::MyPoolManager;
using Utility::MyPoolObject;
using Type = MyPoolManager::EPoolType;

// Counts its wakes, so a test sees when a copy comes alive.
struct Coin : tw::engine::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class Pools : public ::testing::Test {
 protected:
  void SetUp() override {
    rt->scenes().Register("A", [](tw::engine::Scene&) {});
    rt->scenes().LoadScene("A");
    // The template captures the fixture, so it must be unregistered before the fixture goes away.
    // The counter rises once for each copy that is built, not for one that is reused.
    MyObjectTemplates::Register("UI/Coin", [this](Object& root) {
      ++builds;
      root.Add<Coin>();
      root.AddChild("Sparkle");
    });
    manager = MyPoolManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // This runs while the runtime still exists. Without it the next test could be given a manager
  // that belongs to a runtime already gone.
  void TearDown() override {
    MyObjectTemplates::Unregister("UI/Coin");
    MyObjectTemplates::Unregister("Particle/Smoke");
    MyPoolManager::DestroyInstance();
  }
  Object* Holder(std::string_view path) { return manager->object().Find(path); }

  tw::test::SteppedRuntime rt;
  MyPoolManager* manager = nullptr;
  int builds = 0;
};

TEST_F(Pools, CopiesAreHandedOutInactiveUnderTheirPoolsHolders) {
  Object* coin = manager->Use("Coin", Type::UI);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(manager->object().name(), "PoolManager");
  EXPECT_EQ(coin->parent(), Holder("UI/Coin_Occupied"));
  ASSERT_NE(Holder("UI/Coin_Free"), nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  // The copy comes inactive, so its user can place and fill it before OnEnable runs.
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(coin->Get<Coin>()->enables, 0) << "the copy wakes when its user activates it";
  ASSERT_NE(coin->Find("Sparkle"), nullptr);
  auto* marker = coin->Get<MyPoolObject>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Name(), "Coin");
  EXPECT_EQ(marker->Type(), Type::UI);

  coin->SetActive(true);
  EXPECT_EQ(coin->Get<Coin>()->enables, 1);
  EXPECT_EQ(MyPoolManager::Instance(), manager);
}

TEST_F(Pools, ReturnedCopiesAreUsedAgainOnceEachUnlessForcedOrReactivated) {
  Object* first = manager->Use("Coin", Type::UI);
  first->SetActive(true);
  manager->Return(first);
  // A second listing would let two later users receive the same object, which the third copy below
  // would reveal.
  manager->Return(first);  // twice: still listed once
  EXPECT_EQ(first->parent(), Holder("UI/Coin_Free"));
  EXPECT_FALSE(first->activeSelf());

  Object* forced = manager->Use("Coin", Type::UI, true);
  EXPECT_NE(forced, first) << "a forced copy is new even with a free one waiting";
  EXPECT_EQ(manager->Use("Coin", Type::UI), first);
  EXPECT_EQ(first->parent(), Holder("UI/Coin_Occupied"));
  Object* third = manager->Use("Coin", Type::UI);
  EXPECT_NE(third, first) << "the copy was listed as free only once";
  EXPECT_NE(third, forced);
  // The builds are the first, the forced and the third copy; handing the first one out again built
  // nothing.
  EXPECT_EQ(builds, 3);

  manager->Return(third);
  // A free copy that is active counts as in use. It is passed over although it still sits under
  // the free holder, and a new one is built.
  third->SetActive(true);  // its user switched it on again while it sat in the pool
  Object* fourth = manager->Use("Coin", Type::UI);
  EXPECT_NE(fourth, third);
  EXPECT_EQ(third->parent(), Holder("UI/Coin_Free"));
}

TEST_F(Pools, ObjectsOfNoPoolAreLeftWhereTheyAre) {
  Object& plain = rt->scenes().activeScene()->CreateRoot("Plain");
  manager->Return(&plain);
  Object& stray = rt->scenes().activeScene()->CreateRoot("Stray");
  // The marker names a pool that was never made, so Return finds nowhere to put the object and
  // must leave its parent and active state alone.
  stray.Add<MyPoolObject>().SetData("NoSuchPool", Type::UI);
  manager->Return(&stray);
  manager->Return(nullptr);
  EXPECT_EQ(plain.parent(), nullptr);
  EXPECT_EQ(stray.parent(), nullptr);
  EXPECT_TRUE(plain.activeSelf());
  EXPECT_TRUE(stray.activeSelf());
}

TEST_F(Pools, MissingTemplateIsLoggedAndLookedForAgainEachTime) {
  std::vector<std::string> errors;
  tw::platform::ScopedLogSink sink(
      [&](tw::platform::LogLevel level, std::string_view, std::string_view text) {
        if (level == tw::platform::LogLevel::Error) errors.emplace_back(text);
      });
  EXPECT_EQ(manager->Use("Smoke", Type::Particle), nullptr);
  EXPECT_EQ(manager->Use("Smoke", Type::Particle, true), nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("ObjectTemplates/Particle/Smoke"), std::string::npos) << errors[0];
  // The pool and its holders are made even though the template is missing, which fixes the pool's
  // type as Particle.
  ASSERT_NE(Holder("Particle/Smoke_Free"), nullptr);

  // A template supplied later is found by the next call, keeping the pool's first type.
  MyObjectTemplates::Register("Particle/Smoke", [](Object&) {});
  // The pool is found by its name alone, so the Audio type passed here changes nothing and no
  // Audio holder appears.
  Object* smoke = manager->Use("Smoke", Type::Audio);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->parent(), Holder("Particle/Smoke_Occupied"));
  EXPECT_EQ(smoke->Get<MyPoolObject>()->Type(), Type::Particle);
  EXPECT_EQ(Holder("Audio"), nullptr);
}

TEST_F(Pools, CopiesDestroyedByTheirUsersAreNeverHandedOut) {
  Object* coin = manager->Use("Coin", Type::UI);
  manager->Return(coin);
  // The free list still refers to this copy when it is destroyed. The next Use has to notice that
  // and build a second one.
  Object::Destroy(*coin);
  rt.Frame();
  Object* next = manager->Use("Coin", Type::UI);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsAlive());
  EXPECT_EQ(builds, 2);
}

TEST_F(Pools, AForgottenOrUnloadedManagerIsMadeAfresh) {
  MyPoolManager::DestroyInstance();
  MyPoolManager* second = MyPoolManager::Instance();
  EXPECT_NE(second, manager);
  EXPECT_TRUE(manager->IsAlive()) << "forgetting keeps the object";

  // Loading the scene again unloads the one that holds the second manager. Instance must notice
  // this and make a manager in the live scene instead of returning the old pointer.
  rt->scenes().LoadScene("A");
  rt.Frame();
  MyPoolManager* third = MyPoolManager::Instance();
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third->object().scene(), nullptr);
  EXPECT_NE(third->Use("Coin", Type::UI), nullptr);
}

}  // namespace
