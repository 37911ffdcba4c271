// The controls help: how the touch pad works with three or six buttons, leading on to the touch
// layout editor, the hardware-controller help and the customising guide. Main thread only.
#pragma once

#include <string>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Object;
}

namespace tw {

class DialogControls : public BaseGameDialog {
 public:
  std::string handheldDialogTemplate = "DialogControlsHandheld";
  std::string customizeControlInstructionTemplate = "DialogCustomizeControlInstruction";
  std::string advancedControlSettingsTemplate = "DialogAdvancedControlSettings";
  std::string controllerMappingTemplate = "DialogControllerMapping";  // not used here
  engine::Ref<engine::Object> layout3, layout6, layoutCombo, mLockDPad, mMessage;
  bool mIsUIReady = false;

  // 3 shows the three-button help, anything else the six-button one.
  void SetButtonLayout(int layout);
  void OpenHandheldControllerInstruction();
  void OpenCustomizeControlInstruction();
  void OnButtonCustomizeClicked();
  void OnClickDPad() {}
  void OnClickLockDPad() {}
  // The tabs: 0 the three-button pad, 1 the six-button one.
  void OnLayoutTab(int tab) { SetButtonLayout(tab == 0 ? 3 : 6); }
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }

 protected:
  // Also at the start: the template switches the dialog on before its fields are set.
  void OnEnable() override;
  void Start() override { OnEnable(); }
};

// The hardware-controller help: which key does what, leading on to the remap dialog.
class DialogControlsHandheld : public BaseGameDialog {
 public:
  std::string controllerMappingTemplate = "DialogControllerMapping";
  engine::Ref<engine::Object> secondLine;

  // 6 shows the second row of keys, anything else hides it.
  void SetButtonLayout(int layout);
  void OnBtnBackClicked();
  void OnCustomizeButtonClicked();
  void OnLayoutTab(int tab) { SetButtonLayout(tab == 0 ? 3 : 6); }

 protected:
  // Also at the start: the template switches the dialog on before its fields are set.
  void OnEnable() override;
  void Start() override { OnEnable(); }
};

// How to rearrange the touch pad.
class DialogCustomizeControlInstruction : public BaseGameDialog {
 public:
  engine::Ref<engine::Object> layout_3, layout_6, layout_Combo;

  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }

 protected:
  // Also at the start: the template switches the dialog on before its fields are set.
  void OnEnable() override;
  void Start() override { OnEnable(); }
};

}  // namespace tw
