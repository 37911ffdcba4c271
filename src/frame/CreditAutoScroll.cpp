#include "frame/CreditAutoScroll.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

namespace tw {

void CreditAutoScroll::Start() {
  scrollRect = object().Get<engine::ScrollRect>();
  StartTask(AutoScroll());
}

engine::Task CreditAutoScroll::AutoScroll() {
  co_await engine::Seconds(0.15);
  if (!scrollRect) co_return;
  scrollRect->SetVerticalNormalizedPosition(1.0f);
  // Counted in whole steps, so rounding cannot add or drop one.
  for (int step = 999; step >= 0 && scrollRect; --step) {
    scrollRect->SetVerticalNormalizedPosition(static_cast<float>(step) * kStep);
    co_await engine::Seconds(kInterval);
  }
}

}  // namespace tw
