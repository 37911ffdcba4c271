/*
 * Drives a camera that follows a target object and checks where it stands after stepped frames.
 * The fixture puts the camera and its follower on one object and the target on another; a test
 * then moves the target and lets game time run. The cases cover the smoothing on each axis, the
 * bounds, nested targets, paused time and a destroyed target.
 */
#include "utility/MyCameraFollow2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Camera.h"
#include "support/SteppedRuntime.h"

namespace {

using tw::engine::Camera;
using tw::engine::Object;
using tw::engine::Vec2;
using Utility::MyCameraFollow2D;

// The scene must be loaded before the objects are created in it. The three pointers are borrowed
// from objects that the scene holds.
class CameraFollow : public ::testing::Test {
 protected:
  void SetUp() override {
    rt->scenes().Register("A", [](tw::engine::Scene&) {});
    rt->scenes().LoadScene("A");
    auto* scene = rt->scenes().activeScene();
    Object& cameraObject = scene->CreateRoot("Camera");
    camera = &cameraObject.Add<Camera>();
    follow = &cameraObject.Add<MyCameraFollow2D>();
    target = &scene->CreateRoot("Hero");
  }

  tw::test::SteppedRuntime rt;
  Camera* camera = nullptr;
  MyCameraFollow2D* follow = nullptr;
  Object* target = nullptr;
};

TEST_F(CameraFollow, StaysWithoutATarget) {
  camera->position = {1, 2};
  target->rect().anchoredPosition = {5, 5};
  rt.Run(1);
  EXPECT_EQ(camera->position, (Vec2{1, 2}));
}

TEST_F(CameraFollow, ClosesInCriticallyDampedWithoutOvershoot) {
  follow->SetTarget(target);
  target->rect().anchoredPosition = {1, 4};
  // The camera starts at x = 0 and the target stands at x = 1, so the position after one frame
  // reads directly as the share of the way covered.
  rt.Frame(1.0 / 60);
  // One step of 1/60 s with a smoothing time of 0.05 s covers about 14.5 % of the way.
  EXPECT_NEAR(camera->position.x, 0.14513f, 1e-4);
  EXPECT_NEAR(follow->Velocity().x, 13.678f, 1e-2);
  float lastX = camera->position.x;
  for (int i = 0; i < 30; ++i) {
    rt.Frame();
    EXPECT_GE(camera->position.x, lastX);
    EXPECT_LE(camera->position.x, 1.0f);
    lastX = camera->position.x;
  }
  EXPECT_NEAR(camera->position.x, 1, 1e-3);
  // The y distance is four times the x distance, so the allowed error is four times as large too.
  EXPECT_NEAR(camera->position.y, 4, 4e-3) << "bounds are off by default";
}

TEST_F(CameraFollow, EachAxisHasItsOwnSmoothing) {
  follow->SetTarget(target);
  follow->SetSmoothTime(0.05f, 1.0f);
  target->rect().anchoredPosition = {2, 2};
  rt.Run(0.3);
  EXPECT_NEAR(camera->position.x, 2, 0.01);
  EXPECT_LT(camera->position.y, 0.5f);
}

TEST_F(CameraFollow, BoundsHoldTheCameraInside) {
  follow->SetTarget(target);
  follow->SetBounds(true);
  target->rect().anchoredPosition = {50, -50};
  rt.Run(1);
  // The target lies far outside, so each axis stops at its own limit: x at 10 and y at -5.
  EXPECT_EQ(camera->position, (Vec2{10, -5}));

  follow->SetBounds(true, {3, 3}, {-3, -3});  // corners in either order
  rt.Run(0.1);
  EXPECT_EQ(camera->position, (Vec2{3, -3}));
}

TEST_F(CameraFollow, FollowsAChildByItsPlaceInTheWorld) {
  Object& arm = target->AddChild("Arm");
  target->rect().anchoredPosition = {1, 1};
  target->rect().localScale = {2, 2};
  arm.rect().anchoredPosition = {1, -1};
  // The parent's scale applies to the child's offset before its position is added: 1 + 2 * 1 = 3
  // and 1 + 2 * -1 = -1.
  EXPECT_EQ(MyCameraFollow2D::WorldPoint(arm), (Vec2{3, -1}));
  follow->SetTarget(&arm);
  rt.Run(1);
  EXPECT_NEAR(camera->position.x, 3, 1e-3);
  EXPECT_NEAR(camera->position.y, -1, 1e-3);
}

TEST_F(CameraFollow, PausedFramesLeaveTheCameraAndItsSpringSound) {
  follow->SetTarget(target);
  rt.Frame();
  // A time scale of 0 gives frames without game time. A division by that step could leave a
  // position that is not finite and never recovers, hence the isfinite check below.
  rt->SetTimeScale(0);
  rt.Run(0.2);
  rt->SetTimeScale(1);
  target->rect().anchoredPosition = {1, 0};
  rt.Run(1);
  EXPECT_TRUE(std::isfinite(camera->position.x));
  EXPECT_NEAR(camera->position.x, 1, 1e-3);

  Object::Destroy(*target);
  // This frame lets the destruction take effect before the resting position is noted.
  rt.Frame();
  Vec2 at = camera->position;
  rt.Run(0.5);
  EXPECT_EQ(camera->position, at) << "a destroyed target counts as none";
}

}  // namespace
