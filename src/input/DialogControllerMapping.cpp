/*
 * Edits ActiveController::mappingData in place and redraws the rows from it. A press on a row
 * fixes the slot to change, opens the recognition prompt and hands GameInputController a callback.
 * The key that arrives goes through ApplyNewControllerButton, which writes or swaps it, and
 * EndBinding then redraws, forgets the slot and stops the listening. Since a close handler reloads
 * the saved mapping, confirming has to save before it closes. Colours and checks work on the
 * stored pad names, while the text shown may be a keyboard key instead.
 */
#include "input/DialogControllerMapping.h"

#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/input/InputManager.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/theme/LocalizedText.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "input/ActiveController.h"
#include "input/DialogButtonRecognition.h"
#include "input/GameInputController.h"
#include "platform/Log.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

using Utility::MyLocalizationManager;

std::string L(std::string_view key) { return MyLocalizationManager::LoadKey(key); }

// X, Y and Z are optional: their keys are neither searched for swaps nor required.
bool Optional(const std::string& function) {
  return function == "BTN_X" || function == "BTN_Y" || function == "BTN_Z";
}

// Points into the shared mapping, so writing through the result edits it directly; null when the
// function has no entry.
std::vector<std::string>* EntryOf(const std::string& function) {
  for (auto& [name, keys] : ActiveController::mappingData)
    if (name == function) return &keys;
  return nullptr;
}

const engine::Color kRed{230, 70, 70, 255}, kGrey{150, 150, 160, 255}, kYellow{255, 214, 64, 255};

void Log(const std::string& line) { platform::Log(platform::LogLevel::Warning, "CONTROL", line); }

bool KeyboardInUse() {
  return engine::InputManager::Exists() &&
         engine::InputManager::Get().ActiveDevice().kind() == engine::DeviceKind::Keyboard;
}

// The pad buttons of the mapping, as the keyboard's controls.
engine::InputControlType SlotControl(const std::string& key) {
  using T = engine::InputControlType;
  static const std::pair<const char*, T> slots[] = {
      {"A", T::Action1},      {"B", T::Action2},      {"X", T::Action3},
      {"Y", T::Action4},      {"L1", T::LeftBumper},  {"L2", T::LeftTrigger},
      {"R1", T::RightBumper}, {"R2", T::RightTrigger}};
  for (const auto& [name, control] : slots)
    if (key == name) return control;
  return T::None;
}

// A keyboard key as its cap shows it.
std::string KeyCap(engine::Key key) {
  using engine::Key;
  // Keys without a case give an empty cap, which makes ShownKeyName go on to the next binding.
  switch (key) {
    case Key::Z:
      return "Z";
    case Key::X:
      return "X";
    case Key::C:
      return "C";
    case Key::A:
      return "A";
    case Key::S:
      return "S";
    case Key::D:
      return "D";
    case Key::Q:
      return "Q";
    case Key::W:
      return "W";
    case Key::E:
      return "E";
    case Key::Enter:
      return L("_CONTROL_KEY_ENTER");
    case Key::Space:
      return L("_CONTROL_KEY_SPACE");
    default:
      return "";
  }
}

}  // namespace

std::string DialogControllerMapping::KeyOf(const std::string& function, int index) {
  const std::vector<std::string>* keys = EntryOf(function);
  // A missing entry, an index out of range and an empty string all become kNone, so callers need
  // to test for one value only.
  if (!keys || index < 0 || static_cast<size_t>(index) >= keys->size()) return kNone;
  return (*keys)[static_cast<size_t>(index)].empty() ? kNone : (*keys)[static_cast<size_t>(index)];
}

std::string DialogControllerMapping::ShownKeyName(const std::string& key) {
  if (key == kNone || !KeyboardInUse()) return key;
  const engine::InputControlType control = SlotControl(key);
  if (control == engine::InputControlType::None) return key;
  // The first binding whose key has a cap wins. For "A" the control is Action1; a binding of it to
  // a key without a cap is passed over, and when no other is left the result is kNone.
  for (const auto& binding : engine::InputManager::Get().keyboard().bindings())
    if (binding.control == control)
      if (std::string cap = KeyCap(binding.key); !cap.empty()) return cap;
  return kNone;
}

void DialogControllerMapping::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  // The refresh stores the new state in shownForKeyboard_, so a device change costs one redraw,
  // not one per update.
  if (KeyboardInUse() != shownForKeyboard_) RefreshDisplayedButtonMapping();
}

void DialogControllerMapping::SetKeyOf(const std::string& function, int index,
                                       const std::string& key) {
  if (index < 0 || index > 1) return;
  std::vector<std::string>* keys = EntryOf(function);
  // A function without an entry gets one, and gaps are filled with kNone: writing "L1" to index 1
  // of a new entry leaves {"NONE", "L1"}.
  if (!keys) {
    ActiveController::mappingData.emplace_back(function, std::vector<std::string>{});
    keys = &ActiveController::mappingData.back().second;
  }
  while (keys->size() <= static_cast<size_t>(index)) keys->push_back(kNone);
  (*keys)[static_cast<size_t>(index)] = key;
}

void DialogControllerMapping::OnEnable() {
  BaseGameDialog::OnEnable();
  // The first enable comes while the template is still being built: its start does this then.
  if (!buttonMappingList.empty()) SwitchedOn();
}

void DialogControllerMapping::Start() {
  // The flag keeps the setup from running twice when OnEnable has already found rows and done it.
  if (!switchedOn_) SwitchedOn();
}

void DialogControllerMapping::SwitchedOn() {
  switchedOn_ = true;
  ActiveButton(true);
  for (auto& ref : secondaryButtonList)
    if (ref) ref->SetActive(useSecondaryButtonMap);
  SetCanBeClosedIndirectly(false);
  // OnDisable clears this flag, so the next enable redraws the rows.
  if (!ActiveController::isInMappingMode) {
    RefreshDisplayedButtonMapping();
    ActiveController::isInMappingMode = true;
  }
  // The handler is added once per dialog object; without the flag each new enable would add
  // another, and closing would reload the mapping several times.
  if (!revertsOnClose_) {
    revertsOnClose_ = true;
    onCloseEvent.Add(engine::Bind(this, &DialogControllerMapping::RevertChanges));
  }
  for (size_t i : {4u, 5u, 6u})
    if (i < buttonMappingList.size() && buttonMappingList[i].label)
      if (engine::Object* row = buttonMappingList[i].label->object().parent())
        row->SetActive(false);
}

void DialogControllerMapping::OnDisable() {
  ActiveController::isInMappingMode = false;
  ActiveButton(false);
}

void DialogControllerMapping::ActiveButton(bool isactive) {
  std::vector<engine::Selectable*> buttons;
  object().GetAllInChildren(buttons, true);
  for (engine::Selectable* s : buttons) s->SetInteractable(isactive);
}

void DialogControllerMapping::RefreshDisplayedButtonMapping() {
  shownForKeyboard_ = KeyboardInUse();
  for (size_t i = 0; i < buttonMappingList.size(); ++i) SetKeyMap(static_cast<int>(i));
}

void DialogControllerMapping::SetKeyMap(int index) {
  if (index < 0 || static_cast<size_t>(index) >= buttonMappingList.size()) return;
  ButtonMappingCell& row = buttonMappingList[static_cast<size_t>(index)];
  const std::string first = KeyOf(row.code, 0), second = KeyOf(row.code, 1);
  const bool noFirst = first == kNone, noSecond = second == kNone;
  engine::Color a = kYellow, b = kYellow;
  // Red marks a function with no key at all, grey the empty one of two slots, yellow a bound one:
  // {"A", "NONE"} gives yellow and grey. The stored names decide, so a pad button that shows as
  // unbound on the keyboard is still yellow.
  if (noFirst && noSecond)
    a = b = kRed;
  else if (noFirst)
    a = kGrey;
  else if (noSecond)
    b = kGrey;
  // The stored word for an unbound key stays "NONE"; the player reads it in their language.
  const std::string none = L("_CONTROL_REMAP_NONE");
  auto Shown = [&none](const std::string& key) {
    std::string name = ShownKeyName(key);
    return name == kNone ? none : name;
  };
  if (row.primaryKey) {
    engine::SetLabelText(row.primaryKey->object(), Shown(first));
    row.primaryKey->SetColor(a);
  }
  if (row.secondaryKey) {
    engine::SetLabelText(row.secondaryKey->object(), Shown(second));
    row.secondaryKey->SetColor(b);
  }
}

void DialogControllerMapping::OnBindButtonPressed(const std::string& buttonCode) {
  // "BTN_A-1" gives function "BTN_A" and index 1; without a dash, or with a number other than 1,
  // the index is 0.
  const size_t dash = buttonCode.find('-');
  activeButtonCode = buttonCode.substr(0, dash);
  activeButtonMappingIndex = dash == std::string::npos                       ? 0
                             : std::atoi(buttonCode.c_str() + dash + 1) == 1 ? 1
                                                                             : 0;
  EnableMappingMode("");
  const size_t underscore = activeButtonCode.find('_');
  // Drops everything up to the first underscore: "BTN_REWIND" becomes "REWIND", which has a text
  // key of its own below.
  const std::string word =
      underscore == std::string::npos ? activeButtonCode : activeButtonCode.substr(underscore + 1);
  auto* recognition = dynamic_cast<DialogButtonRecognition*>(
      GameManager::OpenDialog(templateDialogBtnReconition, CustomData{"showbuttondelay=10"}));
  if (!recognition) {
    Log("the key-recognition dialog cannot open");
    // No prompt means no close event, so the listening started above has to be ended here.
    DisableMappingMode("");
    return;
  }
  dialogBtnRecognition = recognition;
  const std::string name = L(word == "REWIND" ? "_REWIND_HEADER" : "_CONTROLS_FUNCTION_" + word);
  if (recognition->txtTitle)
    recognition->txtTitle->SetText(FormatComposite(L("_CONTROL_REMAP_BIND_KEY"),
                                                   {"\n<color=yellow>\"" + name + "\"</color>"}));
  recognition->onCloseEvent.Add(engine::Bind(this, &DialogControllerMapping::DisableMappingMode));
  recognition->SetCanBeClosedIndirectly(true);
  // Has to come after EnableMappingMode, which turned the poll on. It now stays off until the
  // prompt's delayed EnableMapping, so the listening starts only after that wait.
  if (auto* input = GameInputController::instance()) input->isEnableUpdate = false;
}

void DialogControllerMapping::EnableMappingMode(const std::string&) {
  GameInputController* input = GameInputController::instance();
  if (!input) return;
  input->isEnableUpdate = true;
  input->isKeyBindingEnabled = true;
  input->dialogControllerMapping = engine::BindFn<void(const std::string&)>(
      this, [this](const std::string& key) { ApplyNewControllerButton(key); });
}

void DialogControllerMapping::DisableMappingMode(const std::string&) {
  GameInputController* input = GameInputController::instance();
  if (!input) return;
  input->isKeyBindingEnabled = false;
  input->dialogControllerMapping = nullptr;
  // Listening is over however it ended, so the poll runs again even when the recognition dialog
  // closed within its first half second.
  input->isEnableUpdate = true;
}

void DialogControllerMapping::ApplyNewControllerButton(const std::string& buttonName) {
  if (activeButtonCode.empty()) return;
  duplicateButtonCode.clear();
  pressedButtonName = buttonName;
  duplicateButtonMappingIndex = -1;
  // Looks for a required function that already holds the key, in the primary slots first and then,
  // if used, in the secondary ones. Later matches overwrite earlier ones, so the last one found is
  // swapped. The active slot can match itself; the swap then changes nothing.
  for (int i = 0; i < (useSecondaryButtonMap ? 2 : 1); ++i)
    for (const auto& [function, keys] : ActiveController::mappingData) {
      if (function.find("BTN_") == std::string::npos || Optional(function)) continue;
      if (KeyOf(function, i) == buttonName) {
        duplicateButtonCode = function;
        duplicateButtonMappingIndex = i;
      }
    }
  auto closeRecognition = [this] {
    // Closing fires the handler that ends the listening; that handler leaves the slot codes set,
    // so the write that follows still knows its target.
    if (DialogButtonRecognition* r = dialogBtnRecognition.get(); r && r->IsOpen())
      r->OnCloseClicked(std::string());
    dialogBtnRecognition = nullptr;
  };
  if (duplicateButtonCode.empty()) {
    closeRecognition();
    SetKeyOf(activeButtonCode, activeButtonMappingIndex, buttonName);
    EndBinding();
    return;
  }
  closeRecognition();
  SwapButtons("");
}

void DialogControllerMapping::SwapButtons(const std::string&) {
  if (BaseGameDialog* d = duplicateKeyDialog.get())
    d->OnCloseClicked(std::string(CLOSE_PREVIOUS_DIALOGS));
  // The old key has to be read before it is overwritten. If BTN_A holds "A" and the player presses
  // "B", held by BTN_B, then BTN_A ends with "B" and BTN_B with "A"; an empty active slot hands on
  // kNone instead.
  const std::string old = KeyOf(activeButtonCode, activeButtonMappingIndex);
  SetKeyOf(activeButtonCode, activeButtonMappingIndex, pressedButtonName);
  SetKeyOf(duplicateButtonCode, duplicateButtonMappingIndex, old);
  EndBinding();
}

void DialogControllerMapping::EndBinding() {
  RefreshDisplayedButtonMapping();
  activeButtonMappingIndex = 0;
  duplicateButtonMappingIndex = 0;
  activeButtonCode.clear();
  duplicateButtonCode.clear();
  DisableMappingMode("");
}

bool DialogControllerMapping::ValidateBindingSetting() {
  for (const auto& [function, keys] : ActiveController::mappingData) {
    if (function.find("BTN_") == std::string::npos || Optional(function)) continue;
    // One key in either slot is enough: {"NONE", "R1"} passes, {"NONE", "NONE"} does not. Only
    // functions with an entry are looked at.
    if (KeyOf(function, 0) == kNone && KeyOf(function, 1) == kNone) return false;
  }
  return true;
}

void DialogControllerMapping::OnConfirmButtonPressed() {
  GameManager* gm = GameManager::instance();
  // A refused mapping leaves the dialog open with the edits kept, so the player can go on binding.
  if (!ValidateBindingSetting()) {
    if (gm)
      (void)gm->CreateConfirmationDialog(CustomData{""}, L("_CONTROL_REMAP_ERROR"),
                                         L("_CONTROL_REMAP_ERROR_KEY_UNBINDED"), nullptr,
                                         engine::TextAnchor::UpperCenter);
    return;
  }
  if (auto* input = GameInputController::instance()) input->SetButtonMapping();
  // Has to precede the close, whose handler reloads the mapping: unsaved edits would be replaced
  // by the older saved ones.
  if (auto saved = ActiveController::SaveMappingData(); !saved)
    Log("the button mapping cannot be saved: " + saved.error());
  OnCloseClicked(std::string());
}

void DialogControllerMapping::OnResetButtonPressed() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  Dialog2Buttons* ask = gm->CreateYesNoDialog(
      CustomData{DoNotHideParent}, L("_ADVANCED_CONTROL_CONFIRM_RESET_TITLE"),
      L("_ADVANCED_CONTROL_CONFIRM_RESET"), L("_DIALOG_BUTTON_YES"), L("_DIALOG_BUTTON_NO"),
      engine::Bind(this, &DialogControllerMapping::OnResetAnswered),
      engine::Bind(this, &DialogControllerMapping::OnResetDeclined), false, false, nullptr);
  // Locked only if the question really opened, because its two answers are what unlock the
  // controls again.
  if (ask) ActiveButton(false);
}

void DialogControllerMapping::OnResetAnswered(const std::string& data) {
  ResetMapping(data);
  ActiveButton(true);
}

void DialogControllerMapping::OnResetDeclined(const std::string&) { ActiveButton(true); }

void DialogControllerMapping::ResetMapping(const std::string&) {
  if (auto loaded = ActiveController::LoadMappingData(true); !loaded)
    Log("the default button mapping cannot be read: " + loaded.error());
  RefreshDisplayedButtonMapping();
}

void DialogControllerMapping::OnCloseButtonPressed() {
  RevertChanges("");
  OnCloseClicked(std::string());
}

void DialogControllerMapping::RevertChanges(const std::string&) {
  if (auto loaded = ActiveController::LoadMappingData(false); !loaded)
    Log("the button mapping cannot be read: " + loaded.error());
}

void DialogControllerMapping::OpenCustomiseControlGuide() {
  (void)GameManager::OpenDialog(templateCustomiseControlGuide, std::nullopt);
}

void DialogControllerButtonSelection::SelectButton(const std::string& buttonName) {
  // The picked name takes the same path as a caught key, so duplicates are swapped here too, and
  // without an active slot nothing changes.
  if (dialogControllerMapping) dialogControllerMapping->ApplyNewControllerButton(buttonName);
  OnCloseClicked(std::string());
}

}  // namespace tw
