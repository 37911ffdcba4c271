// The remap dialog: for each console function a primary and a secondary gamepad key. It edits
// the function mapping in memory, catches the next gamepad key through the key-recognition
// dialog, swaps a key that another function already holds, refuses to save a mapping that
// leaves a function without any key, offers the packaged default, and goes back to the saved
// mapping whenever it closes; only confirm saves. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

namespace engine {
class Object;
class Text;
}  // namespace engine
class DialogButtonRecognition;

// One row: a function, its caption and the two keys shown.
struct ButtonMappingCell {
  std::string code;
  engine::Ref<engine::Text> label, primaryKey, secondaryKey;
};

class DialogControllerMapping : public BaseGameDialog {
 public:
  static constexpr const char* kNone = "NONE";

  bool useSecondaryButtonMap = true;
  std::vector<ButtonMappingCell> buttonMappingList;
  std::string templateCustomiseControlGuide = "DialogCustomizeControlInstruction";
  std::string templateDialogBtnReconition = "DialogButtonRecognition";
  std::vector<engine::Ref<engine::Object>> secondaryButtonList;
  engine::Ref<DialogButtonRecognition> dialogBtnRecognition;
  engine::Ref<BaseGameDialog> duplicateKeyDialog;
  std::string activeButtonCode;
  std::string duplicateButtonCode;
  std::string pressedButtonName;
  int32_t activeButtonMappingIndex = 0;
  int32_t duplicateButtonMappingIndex = -1;

  void OnBindButtonPressed(const std::string& buttonCode);
  void ApplyNewControllerButton(const std::string& buttonName);
  void EnableMappingMode(const std::string& data);
  void DisableMappingMode(const std::string& data);
  void SwapButtons(const std::string& data);
  void ResetMapping(const std::string& data);
  void RevertChanges(const std::string& data);
  void OnConfirmButtonPressed();
  void OnResetButtonPressed();
  void OnCloseButtonPressed();
  void OpenCustomiseControlGuide();
  void ActiveButton(bool isactive);
  void RefreshDisplayedButtonMapping();
  void SetKeyMap(int index);
  void FinishButtonMapping() {}

  // No function other than X, Y and Z is left without a key.
  [[nodiscard]] static bool ValidateBindingSetting();
  // Key `index` of a function's entry; "NONE" when the entry or that key is missing.
  [[nodiscard]] static std::string KeyOf(const std::string& function, int index);
  // What a row shows for a key name: with the keyboard in use, the keyboard key that presses
  // that pad button ("Z" for A, Enter for L2), and "NONE" for a button no key presses.
  [[nodiscard]] static std::string ShownKeyName(const std::string& key);
  static void SetKeyOf(const std::string& function, int index, const std::string& key);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // Shows the keys anew when the player switches between the keyboard and a pad.
  void OnUpdateDialog() override;

 private:
  void SwitchedOn();
  void EndBinding();
  void OnResetAnswered(const std::string& data);
  void OnResetDeclined(const std::string& data);

  bool switchedOn_ = false;
  bool revertsOnClose_ = false;
  bool shownForKeyboard_ = false;
};

// The picker that offers the keys as buttons, for devices whose keys cannot be caught.
class DialogControllerButtonSelection : public BaseGameDialog {
 public:
  engine::Ref<DialogControllerMapping> dialogControllerMapping;
  void SelectButton(const std::string& buttonName);
};

}  // namespace tw
