// Toggle: an on/off switch; its `graphic` (a check mark) shows while on. In a ToggleGroup, at most
// one toggle is on at a time. Main thread only.
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace tw::engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Without raising onValueChanged, e.g. when a screen shows a stored setting.
  void SetIsOnWithoutNotify(bool on);
  Signal<bool> onValueChanged;

  void SetGraphic(Graphic* checkMark);
  void SetGroup(ToggleGroup* group);
  [[nodiscard]] ToggleGroup* group() const { return group_.get(); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  // True: the last toggle that is on can be switched off.
  bool allowSwitchOff = false;
  [[nodiscard]] Toggle* ActiveToggle() const;

  // --- used by Toggle
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyOn(Toggle& toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace tw::engine
