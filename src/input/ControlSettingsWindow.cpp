/*
 * Turning a toggle on either remembers it or, when another is already remembered, hands both
 * control types to GameInputController for the swap and redraws the whole group. The captions are
 * read back from that controller, so the toggles show its mapping and hold none themselves.
 */
#include "input/ControlSettingsWindow.h"

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/theme/LocalizedText.h"
#include "input/GameInputController.h"
#include "platform/Log.h"

namespace tw {

void ButtonSetting::Awake() {
  if (!_Toggle) _Toggle = object().GetInChildren<engine::Toggle>(true);
}

std::string ButtonSetting::ButtonName() const { return _TxtButton ? _TxtButton->text() : ""; }

void ButtonSetting::SetButtonName(const std::string& caption) {
  // Captions are the game's own words, not keys: kept as they are when the language changes.
  if (_TxtButton) engine::SetLabelText(_TxtButton->object(), caption);
}

bool ButtonSetting::IsOn() const { return _Toggle && _Toggle->isOn(); }

// Does not raise the change event, so InitDefault can switch toggles off without coming back into
// OnBtnSettingGrpChangeValue.
void ButtonSetting::SetIsOn(bool on) {
  if (_Toggle) _Toggle->SetIsOnWithoutNotify(on);
}

void ButtonSetting::OnChangeValue() {
  if (OnChangeValueEvent) OnChangeValueEvent(*this);
}

void ButtonSettingGroup::InitDefault() {
  GameInputController* input = GameInputController::instance();
  for (auto& ref : _ButtonSettingList) {
    ButtonSetting* setting = ref.get();
    if (!setting) continue;
    setting->SetIsOn(false);
    setting->SetButtonName(input ? input->GetNameBtnByCtrlType(setting->ControlType()) : "");
    // InitDefault runs again after each swap, so a handler already in place is kept.
    if (!setting->OnChangeValueEvent)
      setting->OnChangeValueEvent = engine::BindFn<void(ButtonSetting&)>(
          this, [this](ButtonSetting& s) { OnBtnSettingGrpChangeValue(s); });
  }
}

void ButtonSettingGroup::OnBtnSettingGrpChangeValue(ButtonSetting& btnSetting) {
  platform::Log(platform::LogLevel::Debug, "CONTROL",
                "[OnBtnSettingGrpChangeValue]" + btnSetting.object().name() + "-" +
                    (btnSetting.IsOn() ? "True" : "False"));
  GameInputController* input = GameInputController::instance();
  if (!input) return;
  if (!btnSetting.IsOn()) {
    // Switching off any toggle, not just the remembered one, starts the choice afresh.
    _LastSelectedButton = nullptr;
    return;
  }
  ButtonSetting* last = _LastSelectedButton.get();
  if (last && last != &btnSetting) {
    input->SwapButton(last->ControlType(), btnSetting.ControlType());
    // Rereads the captions after the swap and turns both toggles off, so the next press begins a
    // new pair.
    InitDefault();
    _LastSelectedButton = nullptr;
    return;
  }
  _LastSelectedButton = &btnSetting;
}

void ControlSettingsWindow::OnClickClose() {
  // Swaps are saved only here; without a controller the window still closes.
  if (GameInputController* input = GameInputController::instance()) input->SaveInputSettings();
  engine::Object::Destroy(object());
}

}  // namespace tw
