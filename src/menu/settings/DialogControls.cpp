/*
 * Switches between the help pages by activating one layout object and hiding the others, and opens
 * further dialogs by template name through GameManager. Each dialog resets its page whenever it is
 * enabled, so a tab choice does not outlast closing and reopening.
 */
#include "menu/settings/DialogControls.h"

#include "engine/core/Object.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"

namespace tw {

namespace {

// Skips an unset reference, which OnEnable meets when it runs before the fields are assigned.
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

void DialogControls::OpenHandheldControllerInstruction() {
  GameManager::OpenDialog(handheldDialogTemplate);
}

void DialogControls::OpenCustomizeControlInstruction() {
  GameManager::OpenDialog(customizeControlInstructionTemplate);
}

void DialogControls::OnButtonCustomizeClicked() {
  GameManager::OpenDialog(advancedControlSettingsTemplate);
}

void DialogControlsHandheld::OnEnable() {
  BaseGameDialog::OnEnable();
  Show(secondLine, false);
}

void DialogControlsHandheld::SetButtonLayout(int layout) { Show(secondLine, layout == 6); }

void DialogControlsHandheld::OnBtnBackClicked() { OnCloseClicked(std::string("true")); }

void DialogControlsHandheld::OnCustomizeButtonClicked() {
  GameManager::OpenDialog(controllerMappingTemplate);
}

// Calls the base first, then leaves only the three-button layout showing.
void DialogCustomizeControlInstruction::OnEnable() {
  BaseGameDialog::OnEnable();
  Show(layout_Combo, false);
  Show(layout_6, false);
  Show(layout_3, true);
}

}  // namespace tw
