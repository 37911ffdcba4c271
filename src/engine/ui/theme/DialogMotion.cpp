#include "engine/ui/theme/DialogMotion.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/theme/FitInParent.h"
#include "engine/ui/theme/Theme.h"

namespace tw::engine {

namespace {

// Scale and dim alpha at `t` seconds; the parts are looked up each time, so a dialog that lost
// one (a panel with no dim) still animates the rest.
void Pose(Object& root, float scale, float dim) {
  if (Object* panel = root.Find("Panel"))
    if (auto* fit = panel->Get<FitInParent>()) {
      fit->animatedScale = scale;
      fit->Fit();
    }
  if (Object* overlay = root.Find("Dim")) {
    auto* group = overlay->Get<CanvasGroup>();
    if (!group) group = &overlay->Add<CanvasGroup>();
    group->SetAlpha(dim);
  }
}

}  // namespace

Animator& AddDialogMotion(Object& root) {
  const Timings& timing = Theme::Get().timing;
  auto& animator = root.Add<Animator>();
  animator.unscaledTime = true;
  const Curve pop{
      {{0, 0}, {timing.dialogPopIn * 0.7f, timing.popInOvershoot}, {timing.dialogPopIn, 1}}};
  const float fade = timing.overlayFade;
  AnimationState show;
  show.duration = std::max(timing.dialogPopIn, fade);
  show.apply = [pop, fade](Object& o, float t, float) {
    Pose(o, pop.Evaluate(std::min(t, pop.duration())), std::clamp(t / fade, 0.f, 1.f));
  };
  animator.AddState("Show", std::move(show));
  const float out = timing.dialogPopOut;
  AnimationState hide;
  hide.duration = out;
  hide.apply = [out](Object& o, float t, float) {
    const float k = 1 - std::clamp(t / out, 0.f, 1.f);
    Pose(o, k, k);
  };
  animator.AddState("Hide", std::move(hide));
  return animator;
}

}  // namespace tw::engine
