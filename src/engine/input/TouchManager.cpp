/*
 * Routes each pointer event to the control its finger holds, and turns what the controls report
 * into values on the touch device. A capture is the finger id kept in the control's finger_, with
 * -1 for a free one, and HandlePointer looks up the holder before it acts on the phase. Refeed
 * rebuilds the device's values from nothing, so an input that no control feeds any more drops to 0
 * without being cleared by name. Register and Unregister keep controls_ in the order in which
 * HandlePointer searches it, from the back.
 */
#include "engine/input/TouchManager.h"

#include <algorithm>

#include "engine/input/TouchControl.h"
#include "engine/input/TouchStick.h"

namespace tw::engine {

TouchManager::TouchManager() : device_(std::make_unique<TouchDevice>()) {}
TouchManager::~TouchManager() = default;

// Let marks a free control with -1, so no pointer may use -1 as its id.
TouchControl* TouchManager::Holder(int finger) const {
  for (auto& ref : controls_)
    if (TouchControl* c = ref.get(); c && c->finger_ == finger) return c;
  return nullptr;
}

bool TouchManager::HandlePointer(const PointerEvent& event) {
  using Phase = PointerEvent::Phase;
  TouchControl* holder = Holder(event.id);
  switch (event.phase) {
    case Phase::Down: {
      if (holder) Let(*holder);  // a lost lift: start afresh
      if (!enabled_ && wakeOnTouch_) enabled_ = true;
      if (!enabled_) return false;
      // The control enabled last is drawn on top, so it is asked first.
      for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TouchControl* c = it->get();
        // A held control is skipped, so a second finger on it goes to a control beneath or,
        // failing that, to the UI.
        if (!c || !c->IsShown() || c->IsHeld() || !c->ScreenRect(screen_).Contains(event.position))
          continue;
        c->finger_ = event.id;
        c->OnFingerDown(event.position, screen_);
        Refeed();
        return true;
      }
      return false;
    }
    case Phase::Move:
      if (!holder) return false;
      holder->OnFingerMove(event.position, screen_);
      Refeed();
      return true;
    case Phase::Up:
    case Phase::Cancel:
      if (!holder) return false;
      Let(*holder);
      Refeed();
      return true;
  }
  return false;
}

void TouchManager::Let(TouchControl& control) {
  control.finger_ = -1;
  control.OnFingerUp();
}

void TouchManager::SetControlsEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) ReleaseAll();
}

bool TouchManager::AnyShown() const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [](const Ref<TouchControl>& c) { return c && c->IsShown(); });
}

TouchStick* TouchManager::Stick() const {
  for (auto& ref : controls_)
    if (auto* stick = dynamic_cast<TouchStick*>(ref.get()); stick && stick->IsShown()) return stick;
  return nullptr;
}

std::vector<TouchControl*> TouchManager::Controls() const {
  std::vector<TouchControl*> out;
  for (auto& ref : controls_)
    if (ref) out.push_back(ref.get());
  return out;
}

void TouchManager::ReleaseAll() {
  for (auto& ref : controls_)
    if (TouchControl* c = ref.get(); c && c->IsHeld()) Let(*c);
  Refeed();
}

void TouchManager::Register(TouchControl& control) {
  // Erasing the control before adding it avoids a duplicate and moves it to the end, which is the
  // top. Entries whose control is gone are dropped in the same pass.
  std::erase_if(controls_, [&](const Ref<TouchControl>& c) { return !c || c.get() == &control; });
  controls_.emplace_back(&control);
}

void TouchManager::Unregister(TouchControl& control) {
  if (control.IsHeld()) Let(control);
  std::erase_if(controls_, [&](const Ref<TouchControl>& c) { return !c || c.get() == &control; });
  // Refeeding after the erase takes the control's last contribution off the device.
  Refeed();
}

void TouchManager::Refeed() {
  std::map<InputControlType, float> values;
  for (auto& ref : controls_)
    if (TouchControl* c = ref.get()) c->Feed(values);
  device_->Apply(values);
}

}  // namespace tw::engine
