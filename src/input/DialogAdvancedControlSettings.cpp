/*
 * Runs the dialog in which the player edits the on-screen pad: button places, style, opacity and
 * vibration. Wake builds the editor and its overlay, switches the pad in play off and schedules
 * the editor's panel; Start then fills the dropdowns from the preferences. Changes go to the
 * editor, and only confirming makes it apply them, while the close button and the back key destroy
 * it without that call. The layout page and the opacity page share the dialog and are shown in
 * turn. OnDestroy gives the pad its earlier state back.
 */
#include "input/DialogAdvancedControlSettings.h"

#include "emulation/Prefs.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frame/GameManager.h"
#include "input/AdvancedControlEditor.h"
#include "input/ButtonDragger.h"
#include "input/ButtonOverlay.h"
#include "input/ControlLayoutManager.h"
#include "input/ControlNavigationHandler.h"
#include "input/HapticTouch.h"
#include "input/TouchControls.h"
#include "utility/MyLocalizationManager.h"
#include "utility/MySettings.h"

namespace tw {

namespace {
std::string L(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
const char* kStyleKeys[] = {"_ADVANCED_CONTROL_MODERN", "_ADVANCED_CONTROL_ARCADE"};
const char* kHapticKeys[] = {"_HAPTIC_OFF", "_HAPTIC_WEAK", "_HAPTIC_STRONG"};
const char* kLayoutKeys[] = {"_ADVANCED_CONTROL_3_BUTTONS", "_ADVANCED_CONTROL_6_BUTTONS"};
}  // namespace

void ControlLayoutEditorUI::OnEnable() {
  // This object's dialog reference may be unset, in which case the caption is left alone.
  if (dialog) dialog->WriteHapticCaption();
}

bool DialogAdvancedControlSettings::InPlay() {
  GameManager* gm = GameManager::instance();
  return gm && gm->PlayGameScene();
}

void DialogAdvancedControlSettings::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  if (!woken_) Wake();
}

// Waking proper: the component itself wakes while its template is still being built, so this
// runs as the dialog opens (or, for a dialog built and not opened, as it starts).
void DialogAdvancedControlSettings::Wake() {
  // Set first, so that neither Start nor another OnOpen repeats the work. A second pass would read
  // the pad as already off and lose the state that OnDestroy has to restore.
  woken_ = true;
  const bool inMenu = engine::Runtime::Exists() && engine::Runtime::Get().scenes().activeScene() &&
                      engine::Runtime::Get().scenes().activeScene()->name() == "MainMenu";
  // Opaque over the main menu; elsewhere 80 percent, so the scene behind still shows through.
  if (bgImg) bgImg->SetColor(engine::Color::Black().WithAlpha(inMenu ? 1.f : 0.8f));
  // The pad in play is off under any dialog; here a touch of the screen must not bring it back
  // either, or it would take the fingers that drag the items.
  padWasOn_ = TouchControls::Enabled();
  padReturnsOnTouch_ = TouchControls::ReEnableOnTouch();
  padTaken_ = true;
  TouchControls::SetReEnableOnTouch(false);
  TouchControls::SetEnabled(false);
  if (!btnEditor && editorTemplate) {
    engine::Object& made = editorTemplate(object());
    // Drawn over the background and under the controls.
    if (controlLayoutEditorUI) made.SetSiblingIndex(controlLayoutEditorUI->siblingIndex());
    btnEditor = made.GetInChildren<AdvancedControlEditor>(true);
    if (btnEditor) {
      if (engine::Runtime::Exists())
        btnEditor->controlLayoutManager =
            engine::Runtime::Get().scenes().FindObjectOfType<ControlLayoutManager>();
      // Hidden until the delayed ShowAdvancedControlSettings, scheduled further down, switches it
      // on.
      if (btnEditor->panel) btnEditor->panel->SetActive(false);
    }
  }
  if (!uiOverlay && overlayTemplate) {
    engine::Object& made = overlayTemplate(object());
    if (controlLayoutEditorUI) made.SetSiblingIndex(controlLayoutEditorUI->siblingIndex());
    uiOverlay = made.GetInChildren<AdvancedControlOverlay>(true);
  }
  CallActionDelay(engine::Bind(this, &DialogAdvancedControlSettings::ShowAdvancedControlSettings),
                  kShowDelay);
  if (BaseGameScene* scene = StackScene()) overlayDim = scene->overlayObject();
  // In play the stack's dimming goes off while the pad is edited; each way of leaving turns it on
  // again through SetDim.
  if (overlayDim && InPlay()) overlayDim->SetActive(false);
  if (btnEditor && uiOverlay) {
    // Item i gets label i, so both lists must keep the same order. The loop is bounded by Items
    // alone, so Labels must be at least as long.
    const auto items = btnEditor->Items();
    const auto labels = uiOverlay->Labels();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] && labels[i]) items[i]->AddOverlay(*labels[i]);
  }
  layout = Prefs::GetInt(ControlLayoutManager::KEY_BUTTON_LAYOUT, 3);
  if (hapticSelect && hapticDropdownPrimaryLocation) {
    // Reparented before the position is set, because anchoredPosition is relative to the parent.
    hapticSelect->object().SetParent(hapticDropdownPrimaryLocation.get());
    hapticSelect->object().rect().anchoredPosition = {0, 0};
  }
  if (layoutSelect) layoutSelect->object().SetActive(false);
  // `initialised` is still false here, so this first call plays no select sound.
  SetButtonLayout(3);
  onClosePopDialogAction =
      engine::Bind(this, &DialogAdvancedControlSettings::OnPhysicalBackButtonPressed);
}

void DialogAdvancedControlSettings::Start() {
  if (!woken_) Wake();
  if (controlLayoutEditorUI) controlLayoutEditorUI->SetActive(true);
  if (opacityEditorUI) opacityEditorUI->SetActive(false);
  auto options = [](const char* const* keys, size_t n) {
    std::vector<std::string> shown;
    for (size_t i = 0; i < n; ++i) shown.push_back(L(keys[i]));
    return shown;
  };
  if (styleSelect) {
    styleSelect->SetOptions(options(kStyleKeys, 2));
    // A stored style other than 1 shows as the first entry. The stored values are put in without
    // notifying, so filling the dropdowns does not pass for a choice by the player.
    styleSelect->SetValueWithoutNotify(
        Prefs::GetInt(ControlLayoutManager::KEY_CONTROLLER_STYLE, 0) == 1 ? 1 : 0);
  }
  if (hapticSelect) {
    hapticSelect->SetOptions(options(kHapticKeys, 3));
    hapticSelect->SetValueWithoutNotify(Prefs::GetInt(HapticTouch::KEY_VIBRATION_MODE, 0));
    WriteHapticCaption();
  }
  if (layoutSelect) {
    layoutSelect->SetOptions(options(kLayoutKeys, 2));
    layoutSelect->SetValueWithoutNotify(layout != 3 ? 1 : 0);
  }
  // From here on SetButtonLayout plays its sound, as later calls come from the player.
  initialised = true;
  StartTask(WriteCaptionNextFrame());
}

engine::Task DialogAdvancedControlSettings::WriteCaptionNextFrame() {
  // Start has written the caption already; writing it again a frame later replaces whatever else
  // was put there in between.
  co_await engine::NextFrame();
  WriteHapticCaption();
}

void DialogAdvancedControlSettings::WriteHapticCaption() {
  if (!hapticSelect || !hapticSelect->captionText) return;
  const int v = hapticSelect->value();
  // Value 1 shows the text of "_HAPTIC_WEAK" after the label; a value outside 0 to 2 leaves
  // nothing after the colon.
  const std::string chosen = v >= 0 && v < 3 ? L(kHapticKeys[v]) : "";
  hapticSelect->captionText->SetText(L("_HAPTIC_LABEL") + ": " + chosen);
}

void DialogAdvancedControlSettings::ShowAdvancedControlSettings() {
  // Also covers a delayed call that arrives after DestroyEditor has cleared the reference.
  if (!btnEditor) return;
  btnEditor->SetOverlayPosition(0);
  if (btnEditor->panel) btnEditor->panel->SetActive(true);
}

void DialogAdvancedControlSettings::HideAdvancedControlSettings(engine::Object*) {
  if (btnEditor && btnEditor->panel) btnEditor->panel->SetActive(false);
}

void DialogAdvancedControlSettings::OnDisable() { HideAdvancedControlSettings(nullptr); }

void DialogAdvancedControlSettings::OnUpdateDialog() {
  // Polled on each dialog update, so the button follows the overlap state while items are being
  // dragged.
  if (confirmButton && btnEditor) confirmButton->SetInteractable(!btnEditor->hasButtonOverlap);
}

void DialogAdvancedControlSettings::SetButtonLayout(int layoutType) {
  if (btnEditor) btnEditor->ShowLayout(layoutType);
  // Any layout other than 6 gets the 3-button background.
  if (buttonLayout_6_bg) buttonLayout_6_bg->SetActive(layoutType == 6);
  if (buttonLayout_3_bg) buttonLayout_3_bg->SetActive(layoutType != 6);
  if (initialised) PlaySfx(SFX_ID::SELECT);
}

void DialogAdvancedControlSettings::OnButtonLayoutSelected(int index) {
  // Follows the order of kLayoutKeys: entry 0 is 3 buttons, entry 1 is 6.
  SetButtonLayout(index == 1 ? 6 : 3);
}

void DialogAdvancedControlSettings::SetDim(bool on) {
  if (overlayDim) overlayDim->SetActive(on);
}

void DialogAdvancedControlSettings::DestroyEditor() {
  if (btnEditor) engine::Object::Destroy(btnEditor->object());
  if (uiOverlay) engine::Object::Destroy(uiOverlay->object());
  // Cleared at once, so later calls, such as the one from OnDisable, find no editor and do
  // nothing.
  btnEditor = nullptr;
  uiOverlay = nullptr;
}

void DialogAdvancedControlSettings::OnDestroy() {
  // A dialog that never woke has saved no pad state, and restoring the fields would overwrite the
  // real one.
  if (!padTaken_) return;
  padTaken_ = false;
  TouchControls::SetEnabled(padWasOn_);
  TouchControls::SetReEnableOnTouch(padReturnsOnTouch_);
}

void DialogAdvancedControlSettings::OnConfirmButtonPressed() {
  // Tested again, because the button's state dates from the last OnUpdateDialog.
  if (btnEditor && btnEditor->hasButtonOverlap) return;
  // Must come before DestroyEditor, which clears btnEditor and with it the edits.
  if (btnEditor) btnEditor->ApplySettings();
  if (hapticSelect) HapticTouch::SaveVibrationSetting(hapticSelect->value());
  OnDoneClicked("");
  DestroyEditor();
  SetDim(true);
  // The pad in play shows the new layout once the player goes back to the game.
  if (ControlLayoutManager* pad =
          engine::Runtime::Exists()
              ? engine::Runtime::Get().scenes().FindObjectOfType<ControlLayoutManager>()
              : nullptr)
    pad->ApplyControllerLayout();
}

void DialogAdvancedControlSettings::OnCloseButtonPressed() {
  // ApplySettings is not called, so unconfirmed edits go with the editor. An opacity confirmed on
  // its own page has been stored by then and stays.
  SetDim(true);
  OnDoneClicked("");
  DestroyEditor();
}

// Runs as onClosePopDialogAction, so it only cleans up and, unlike the close button, does not call
// OnDoneClicked.
void DialogAdvancedControlSettings::OnPhysicalBackButtonPressed(engine::Object&) {
  SetDim(true);
  HideAdvancedControlSettings(nullptr);
  DestroyEditor();
}

void DialogAdvancedControlSettings::OnSwitchSideButtonPressed() {
  if (btnEditor) btnEditor->SwitchSide();
  PlaySfx(SFX_ID::SELECT);
}

void DialogAdvancedControlSettings::OnControllerStyleSelected(int index) {
  if (btnEditor) btnEditor->SetControllerStyle(index);
}

void DialogAdvancedControlSettings::OnHapticIntensitySelected(int index) {
  WriteHapticCaption();
  // A trial only: the choice is saved by SaveVibrationSetting when the dialog is confirmed.
  HapticTouch::SetTemporaryVibrationMode(index);
}

void DialogAdvancedControlSettings::SetEditing(bool on) {
  if (!btnEditor) return;
  btnEditor->SetAllButtonsVisibility(on);
  btnEditor->SetDraggableStatus(on);
}

void DialogAdvancedControlSettings::AskReset(TextCallback yes, TextCallback no) {
  // The items are hidden and cannot be dragged while the question is open. Both answers must
  // therefore call SetEditing(true), and SetDim(false) to undo the dimming below; a new callback
  // has to do the same.
  SetEditing(false);
  GameManager* gm = GameManager::instance();
  Dialog2Buttons* ask =
      gm ? gm->CreateYesNoDialog(
               CustomData{DoNotHideParent}, L("_ADVANCED_CONTROL_CONFIRM_RESET_TITLE"),
               L("_ADVANCED_CONTROL_CONFIRM_RESET"), L("_DIALOG_BUTTON_YES"),
               L("_DIALOG_BUTTON_NO"), std::move(yes), std::move(no), false, false, nullptr)
         : nullptr;
  // Without a question neither callback will run, so editing is restored here.
  if (!ask) {
    SetEditing(true);
    return;
  }
  SetDim(true);
}

void DialogAdvancedControlSettings::OnResetButtonPressed() {
  AskReset(engine::Bind(this, &DialogAdvancedControlSettings::ResetAllButtonPositions),
           engine::Bind(this, &DialogAdvancedControlSettings::OnCancel));
}

void DialogAdvancedControlSettings::ResetAllButtonPositions(const std::string&) {
  SetDim(false);
  SetEditing(true);
  if (btnEditor) {
    btnEditor->ResetButtonPosition();
    btnEditor->ResetButtonScale();
  }
  HapticTouch::SaveVibrationSetting(HapticTouch::OFF);
}

void DialogAdvancedControlSettings::OnCancel(const std::string&) {
  SetDim(false);
  SetEditing(true);
}

void DialogAdvancedControlSettings::OpenOpacityEditorUI() {
  // In play the background goes too, so the opacity is judged against the game itself;
  // OpenControlLayoutEditorUI brings it back.
  if (InPlay() && bgImg) bgImg->object().SetActive(false);
  if (controlLayoutEditorUI) controlLayoutEditorUI->SetActive(false);
  if (opacityEditorUI) opacityEditorUI->SetActive(true);
  // The preference runs from 0 to 1 and the slider from 0 to 100: 0.8 is shown as 80, and a
  // missing preference as 100.
  if (opacitySlider)
    opacitySlider->SetValueWithoutNotify(
        Prefs::GetFloat(ControlLayoutManager::KEY_CONTROLLER_OPACITY, 1) * 100);
  PlaySfx(SFX_ID::OPEN);
  // The dialog is the same but its active buttons have changed with the page, so the default
  // button has to be looked up again.
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}

void DialogAdvancedControlSettings::OpenControlLayoutEditorUI() {
  if (bgImg) bgImg->object().SetActive(true);
  if (controlLayoutEditorUI) controlLayoutEditorUI->SetActive(true);
  if (opacityEditorUI) opacityEditorUI->SetActive(false);
  if (layoutSelect) layoutSelect->SetValueWithoutNotify(layoutSelect->value());
  if (styleSelect) styleSelect->SetValueWithoutNotify(styleSelect->value());
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}

void DialogAdvancedControlSettings::OnOpacityValueChanged(float value) {
  // Previews the value in the editor; OnConfirmOpacityPressed is what stores it.
  if (btnEditor) btnEditor->UpdateOpacity(value / 100);
}

void DialogAdvancedControlSettings::OnConfirmOpacityPressed() {
  // Without a slider full opacity is stored: 100 / 100 = 1.
  const float value = opacitySlider ? opacitySlider->value() : 100;
  Utility::MySettings::SetFloat(ControlLayoutManager::KEY_CONTROLLER_OPACITY, value / 100);
  OpenControlLayoutEditorUI();
  PlaySfx(SFX_ID::SELECT);
}

void DialogAdvancedControlSettings::OnResetOpacityPressed() {
  AskReset(engine::Bind(this, &DialogAdvancedControlSettings::ResetOpacity),
           engine::Bind(this, &DialogAdvancedControlSettings::OnResetOpacityCancelled));
}

void DialogAdvancedControlSettings::ResetOpacity(const std::string&) {
  SetEditing(true);
  // Set without notifying, so the editor is updated by the next line. The stored preference stays
  // as it was until the opacity is confirmed.
  if (opacitySlider) opacitySlider->SetValueWithoutNotify(100);
  if (btnEditor) btnEditor->UpdateOpacity(1);
  SetDim(false);
}

void DialogAdvancedControlSettings::OnResetOpacityCancelled(const std::string&) {
  SetEditing(true);
  SetDim(false);
}

void DialogAdvancedControlSettings::SetButtonsInteractable(bool on) {
  std::vector<engine::Selectable*> buttons;
  object().GetAllInChildren(buttons);
  // Reaches the confirm button too. Switching everything on may enable it despite an overlap,
  // until the next OnUpdateDialog sets it right.
  for (engine::Selectable* s : buttons) s->SetInteractable(on);
}

void DialogAdvancedControlSettings::OnBecomeForeground() {
  BaseGameDialog::OnBecomeForeground();
  SetButtonsInteractable(true);
}

void DialogAdvancedControlSettings::OnBecomeBackground() {
  BaseGameDialog::OnBecomeBackground();
  // This dialog can stay visible under a question, so its controls are switched off until it is in
  // front again.
  SetButtonsInteractable(false);
}

}  // namespace tw
