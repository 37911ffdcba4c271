#include "menu/settings/DialogControls.h"

#include "engine/core/Object.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"

namespace tw {

namespace {

void Open(const std::string& name) {
  auto* gm = GameManager::instance();
  if (DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr)
    (void)opener->OpenDialog(name, CustomData{});
}

void Show(const engine::Ref<engine::Object>& object, bool on) {
  if (auto* o = object.get()) o->SetActive(on);
}

}  // namespace

void DialogControls::OnEnable() {
  BaseGameDialog::OnEnable();
  mIsUIReady = true;
  SetButtonLayout(3);
}

void DialogControls::SetButtonLayout(int layout) {
  Show(layout3, layout == 3);
  Show(layout6, layout != 3);
}

void DialogControls::OpenHandheldControllerInstruction() { Open(handheldDialogTemplate); }

void DialogControls::OpenCustomizeControlInstruction() {
  Open(customizeControlInstructionTemplate);
}

void DialogControls::OnButtonCustomizeClicked() { Open(advancedControlSettingsTemplate); }

void DialogControlsHandheld::OnEnable() {
  BaseGameDialog::OnEnable();
  Show(secondLine, false);
}

void DialogControlsHandheld::SetButtonLayout(int layout) { Show(secondLine, layout == 6); }

void DialogControlsHandheld::OnBtnBackClicked() { OnCloseClicked(std::string("true")); }

void DialogControlsHandheld::OnCustomizeButtonClicked() { Open(controllerMappingTemplate); }

void DialogCustomizeControlInstruction::OnEnable() {
  BaseGameDialog::OnEnable();
  Show(layout_Combo, false);
  Show(layout_6, false);
  Show(layout_3, true);
}

}  // namespace tw
