// MyUIToastNotification: the screen framework's one toast: a short message on the top canvas that
// fades in, counts its time down with the manager's per-frame step and fades out. A new toast
// while one shows replaces its text and restarts the time. Without a root it ignores every call.
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "utility/MyTimer.h"

namespace Utility {

class MyUIToastNotification {
 public:
  [[nodiscard]] tw::engine::Object* Root() const { return mRoot.get(); }
  void SetRoot(tw::engine::Object* root) { mRoot = root; }

  void Toast(const std::string& content, float duration);
  void Update(float dt);
  void FakeStructure();

  // The time left of the toast showing now, none when no toast is counting.
  [[nodiscard]] std::optional<float> RemainingTime() const;

 private:
  void _Init();
  void _Show(const std::string& content, float duration);
  void _Hide();

  tw::engine::Ref<tw::engine::Text> mText;
  tw::engine::Ref<tw::engine::Object> mRoot;
  tw::engine::Ref<tw::engine::Animator> mAnimator;
  std::optional<MyTimer> mTimer;
};

}  // namespace Utility
