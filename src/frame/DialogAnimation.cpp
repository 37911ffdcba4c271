/*
 * Builds both states as scale curves, each point being a time in seconds and a scale.
 */
#include "frame/DialogAnimation.h"

#include "engine/ui/Animator.h"

namespace tw {

void AddDialogAnimator(engine::Object& root) {
  auto& animator = root.Add<engine::Animator>();
  animator.unscaledTime = true;
  engine::AnimationState open;
  // Overshoots to 1.04 at 0.18 s and settles at full size by 0.26 s.
  open.scale = engine::Curve{{{0.f, 0.f}, {0.18f, 1.04f}, {0.26f, 1.f}}};
  animator.AddState(kOpenState, std::move(open));
  engine::AnimationState close;
  close.scale = engine::Curve{{{0.f, 1.f}, {0.06f, 1.03f}, {0.22f, 0.f}}};
  animator.AddState(kCloseState, std::move(close));
}

}  // namespace tw
