// The touch layout editor: the player drags each control of the on-screen pad, taps it to cycle
// its size, mirrors the pad, picks the Modern or Arcade style, the vibration strength and the
// opacity, resets, and then confirms or leaves. The dialog holds the flat controls; the pad being
// edited (AdvancedControlEditor) and its size labels (AdvancedControlOverlay) are made from their
// own templates when it wakes and go when it closes. While it is open the play pad takes no
// fingers. Main thread only.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

namespace engine {
class Button;
class Dropdown;
class Image;
class Object;
class Slider;
}  // namespace engine
class AdvancedControlEditor;
class AdvancedControlOverlay;
class DialogAdvancedControlSettings;

// The layout panel: rewrites the vibration caption whenever it is shown.
class ControlLayoutEditorUI : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> hapticDropdown;
  engine::Ref<DialogAdvancedControlSettings> dialog;

 protected:
  void OnEnable() override;
};

class DialogAdvancedControlSettings : public BaseGameDialog {
 public:
  using Builder = std::function<engine::Object&(engine::Object& parent)>;
  static constexpr double kShowDelay = 0.4;

  int layout = 3;
  Builder editorTemplate;
  Builder overlayTemplate;
  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Dropdown> styleSelect, hapticSelect, layoutSelect;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Object> controlLayoutEditorUI, opacityEditorUI;
  engine::Ref<engine::Slider> opacitySlider;
  engine::Ref<engine::Object> buttonLayout_6_bg, buttonLayout_3_bg;
  engine::Ref<engine::Object> hapticDropdownPrimaryLocation;
  engine::Ref<AdvancedControlEditor> btnEditor;
  engine::Ref<AdvancedControlOverlay> uiOverlay;
  bool initialised = false;
  // The scene's dim layer, "Overlay".
  engine::Ref<engine::Object> overlayDim;

  void OnConfirmButtonPressed();
  void OnCloseButtonPressed();
  void OnResetButtonPressed();
  void OnSwitchSideButtonPressed();
  void OnControllerStyleSelected(int index);
  void OnHapticIntensitySelected(int index);
  void OnButtonLayoutSelected(int index);
  void OpenOpacityEditorUI();
  void OpenControlLayoutEditorUI();
  void OnOpacityValueChanged(float value);
  void OnConfirmOpacityPressed();
  void OnResetOpacityPressed();
  void ResetAllButtonPositions(const std::string& data);
  void OnCancel(const std::string& data);
  void ResetOpacity(const std::string& data);
  void OnResetOpacityCancelled(const std::string& data);
  void OnPhysicalBackButtonPressed(engine::Object& sender);
  void ShowAdvancedControlSettings();
  void HideAdvancedControlSettings(engine::Object* sender);
  void SetButtonLayout(int layoutType);
  void OnBecomeForeground() override;
  void OnBecomeBackground() override;
  void OnOpen(const CustomData& data) override;

  // "_HAPTIC_LABEL: <chosen strength>".
  void WriteHapticCaption();

 protected:
  void Start() override;
  void OnDisable() override;
  void OnUpdateDialog() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] static bool InPlay();
  void Wake();
  void SetDim(bool on);
  void DestroyEditor();
  void AskReset(TextCallback yes, TextCallback no);
  void SetEditing(bool on);
  void SetButtonsInteractable(bool on);
  engine::Task WriteCaptionNextFrame();

  bool padWasOn_ = false;
  bool padReturnsOnTouch_ = false;
  bool padTaken_ = false;
  bool woken_ = false;
};

}  // namespace tw
