/*
 * Keeps an on/off state in step with its check mark and with the other toggles of its group.
 * Clicks, submits and the setters meet in Set, which may refuse a change, then stores the state,
 * lets the group switch the others off, updates the mark and raises the signal last. Toggles are
 * registered with their group while enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"

namespace tw::engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::SetGraphic(Graphic* checkMark) {
  graphic_ = checkMark;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    // A toggle that joins while on takes over from the one that was on.
    if (isOn_) group->NotifyOn(*this);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->object().SetActive(isOn_);
  if (Runtime::Exists()) Runtime::Get().MarkDirty();
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // In a group that must keep one on, the one that is on cannot be switched off directly.
  if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this && isActiveAndEnabled()) return;
  isOn_ = on;
  // The others switch off inside this call, so their handlers run before this toggle's own.
  if (on && g) g->NotifyOn(*this);
  ShowGraphic();
  if (notify) onValueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& t : toggles_)
    if (Toggle* toggle = t.get(); toggle && toggle->isOn()) return toggle;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  for (auto& t : toggles_)
    if (t.get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also sweeps out references whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
  bool keep = allowSwitchOff;
  // Set refuses to switch off the group's active toggle while this is false, which would leave the
  // old toggle on beside the new one.
  allowSwitchOff = true;
  // Iterates over a copy, because handlers raised by SetIsOn may add or remove toggles.
  for (auto& t : std::vector<Ref<Toggle>>(toggles_))
    if (Toggle* other = t.get(); other && other != &toggle && other->isOn()) other->SetIsOn(false);
  allowSwitchOff = keep;
}

}  // namespace tw::engine
