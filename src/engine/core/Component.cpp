/*
 * Runs a component's enable and disable hooks when its own switch changes, and passes task and
 * delayed-call requests to the Runtime with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

Component::~Component() {
  // Ends the lifetime first, so Refs already read as none during the rest of the teardown.
  EndLife();
  if (live_ && Runtime::Exists()) Runtime::Get().UnregisterLive(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; Object::PropagateActivation runs the hooks once
  // the object becomes active.
  if (!object_ || !object_->activeInHierarchy() || !Runtime::Exists()) return;
  Runtime& rt = Runtime::Get();
  try {
    if (enabled && !live_ && !destroyed_) {
      if (!awoken_) {
        awoken_ = true;
        Awake();
      }
      // Set before the hook runs, so a nested SetEnabled(false) sees it as live and pairs it with
      // OnDisable.
      live_ = true;
      rt.RegisterLive(*this);
      OnEnable();
    } else if (!enabled && live_) {
      live_ = false;
      rt.UnregisterLive(*this);
      rt.StopTasks(*this);
      OnDisable();
    }
  } catch (...) {
    Runtime::ReportException("SetEnabled", std::current_exception());
  }
  rt.MarkDirty();
}

void Component::StartTask(Task task) { Runtime::Get().StartTask(*this, std::move(task)); }
void Component::StopAllTasks() { Runtime::Get().StopTasks(*this); }
void Component::Invoke(double seconds, std::function<void()> call, bool realTime) {
  Runtime::Get().Invoke(*this, seconds, std::move(call), realTime);
}
void Component::CancelInvokes() { Runtime::Get().CancelInvokes(*this); }

}  // namespace tw::engine
