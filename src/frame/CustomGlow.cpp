#include "frame/CustomGlow.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace tw {

void CustomGlow::Start() { Schedule(); }

// A delayed call rather than a task, so the schedule goes on while the object is off.
void CustomGlow::Schedule() {
  GlowButton();
  Invoke(GLOW_INTERVAL, [this] { Schedule(); });
}

void CustomGlow::GlowButton() {
  if (object().activeInHierarchy()) StartTask(GlowButtonRoutine());
}

engine::Task CustomGlow::GlowButtonRoutine() {
  auto* image = object().Get<engine::Image>();
  if (!image) co_return;
  const engine::Color base = image->color();
  // Whole steps of 0.01, so 100 of them go from 0 to 1.
  int level = static_cast<int>(std::lround(base.a / 255.f * 100.f));
  while (level < 100) {
    ++level;
    image->SetColor(base.WithAlpha(static_cast<float>(level) * ALPHA_STEP));
    co_await engine::Seconds(kStepSeconds);
  }
  while (level > 0) {
    --level;
    image->SetColor(base.WithAlpha(static_cast<float>(level) * ALPHA_STEP));
    co_await engine::Seconds(kStepSeconds);
  }
}

}  // namespace tw
