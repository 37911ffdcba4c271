// The window of toggles that swaps the console buttons of two touch buttons: a ButtonSetting is
// one toggle (a touch control and its caption), the ButtonSettingGroup swaps the two toggles
// chosen one after the other, and ControlSettingsWindow keeps the table when it closes.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace tw {

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class ButtonSetting : public engine::Component {
 public:
  int _ControlType = 0;
  engine::Ref<engine::Text> _TxtButton;
  engine::Ref<engine::Toggle> _Toggle;
  std::function<void(ButtonSetting&)> OnChangeValueEvent;

  [[nodiscard]] int ControlType() const { return _ControlType; }
  [[nodiscard]] std::string ButtonName() const;
  void SetButtonName(const std::string& caption);
  [[nodiscard]] bool IsOn() const;
  void SetIsOn(bool on);

  // Bound to the toggle's value change.
  void OnChangeValue();

 protected:
  void Awake() override;
};

class ButtonSettingGroup : public engine::Component {
 public:
  std::vector<engine::Ref<ButtonSetting>> _ButtonSettingList;
  engine::Ref<ButtonSetting> _LastSelectedButton;

  void InitDefault();
  void OnBtnSettingGrpChangeValue(ButtonSetting& btnSetting);

 protected:
  void Start() override { InitDefault(); }
};

class ControlSettingsWindow : public engine::Component {
 public:
  void OnClickClose();
  void OnClickTellMeMore() {}
  void OnSliderSensitivyChange(float) {}
};

}  // namespace tw
