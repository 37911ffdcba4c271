/*
 * Builds the remap dialog, its key-recognition prompt, its key picker and the window that swaps
 * touch buttons. Each builder adds its component to `root` first, because the buttons described
 * next bind to that component, then describes the rows as nodes and has them built into a panel.
 * Where the component needs the finished texts or toggles, they are collected afterwards by object
 * name or by a hook on the row. The component therefore has to outlive the controls that call it.
 */
#include "engine/core/Object.h"
#include "engine/input/InputControlType.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"
#include "input/ControlSettingsWindow.h"
#include "input/DialogButtonRecognition.h"
#include "input/DialogControllerMapping.h"
#include "input/views/InputViews.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

namespace {

// `code` is the stem of a row's object names: BTN_A gives the row BTN_A, the caption BTN_A_Label
// and the buttons BTN_A-0 and BTN_A-1.
struct FunctionRow {
  const char* code;
  const char* captionKey;
};
// Positions 4 to 6 (X, Y and Z) are hidden when the dialog shows: the game uses three buttons.
constexpr FunctionRow kRows[] = {
    {"BTN_A", "_CONTROLS_FUNCTION_A"}, {"BTN_B", "_CONTROLS_FUNCTION_B"},
    {"BTN_C", "_CONTROLS_FUNCTION_C"}, {"BTN_START", "_CONTROLS_FUNCTION_START"},
    {"BTN_X", "_CONTROLS_FUNCTION_X"}, {"BTN_Y", "_CONTROLS_FUNCTION_Y"},
    {"BTN_Z", "_CONTROLS_FUNCTION_Z"}, {"BTN_REWIND", "_REWIND_HEADER"},
};

// Finds the first text at or below the named object, hidden ones included, and gives null when the
// object is missing.
engine::Text* TextUnder(Object& panel, const std::string& name) {
  Object* o = panel.FindDeep(name);
  return o ? o->GetInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

// Works in two passes over kRows: the first describes the rows, the second, once the panel exists,
// finds their texts by the same names and hands them to the dialog. Both must form the names
// alike.
Object& BuildDialogControllerMapping(Object& root) {
  auto& d = root.Add<DialogControllerMapping>();
  AddDialogAnimator(root);
  std::vector<Node> rows;
  // The widths 250, 170 and 170 repeat those of the rows below, which keeps the headings over
  // their columns.
  rows.push_back(Row("Header", Label("Function", "_CONTROL_REMAP_FUNCTION").Width(250),
                     Label("Primary", "_CONTROL_REMAP_PRIMARY").Width(170),
                     Label("Secondary", "_CONTROL_REMAP_SECONDARY").Width(170)));
  for (const FunctionRow& r : kRows) {
    const std::string code = r.code;
    // Both key buttons share one handler and pass their own name, such as BTN_A-1, so the handler
    // can tell the row and the column. Their captions start empty; the cells gathered below give
    // the dialog the texts to fill.
    rows.push_back(Row(code, Label(code + "_Label", r.captionKey).Width(250),
                       Button(code + "-0", "", d, &DialogControllerMapping::OnBindButtonPressed,
                              code + "-0", {engine::ButtonKind::Secondary})
                           .Width(170),
                       Button(code + "-1", "", d, &DialogControllerMapping::OnBindButtonPressed,
                              code + "-1", {engine::ButtonKind::Secondary})
                           .Width(170)));
  }
  rows.push_back(
      Row("Buttons",
          Button("Reset", "_ADVANCED_CONTROL_RESET", d,
                 &DialogControllerMapping::OnResetButtonPressed, {engine::ButtonKind::Secondary})
              .Width(230),
          Button("Confirm", "_ADVANCED_CONTROL_CONFIRM", d,
                 &DialogControllerMapping::OnConfirmButtonPressed)
              .Width(230)));
  Object& panel = detail::BuildPanel(root, PanelOptions{.dimBehind = false}, [&] {
    std::vector<Node> all{Title("_CONTROL_REMAP_TITLE")};
    for (auto& n : rows) all.push_back(n);
    all.push_back(CloseButton(d, &DialogControllerMapping::OnCloseButtonPressed));
    return all;
  }());
  // Cells are appended in the order of kRows, so a position in buttonMappingList equals a position
  // in the table. Inserting a row in the middle shifts the ones after it, including the positions
  // 4 to 6 noted above.
  for (const FunctionRow& r : kRows) {
    const std::string code = r.code;
    ButtonMappingCell cell;
    cell.code = code;
    cell.label = TextUnder(panel, code + "_Label");
    cell.primaryKey = TextUnder(panel, code + "-0");
    cell.secondaryKey = TextUnder(panel, code + "-1");
    d.buttonMappingList.push_back(cell);
    // Gathers the whole second column, so the dialog can treat it as one: the eight buttons here
    // and, last, the column's heading.
    if (Object* secondary = panel.FindDeep(code + "-1"))
      d.secondaryButtonList.emplace_back(secondary);
  }
  if (Object* header = panel.FindDeep("Secondary")) d.secondaryButtonList.emplace_back(header);
  return panel;
}

// The prompt is built with no text of its own; the dialog receives it, and the cancel button's
// caption, as fields it can write to.
Object& BuildDialogButtonRecognition(Object& root) {
  auto& d = root.Add<DialogButtonRecognition>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = false}, Body("", "Prompt").Width(560).Height(130), Spinner(),
      Button("Cancel", "_DIALOG_BUTTON_CANCEL", d, &DialogButtonRecognition::OnButtonClicked,
             {engine::ButtonKind::Secondary})
          .Width(260));
  d.txtTitle = TextUnder(panel, "Prompt");
  d.txtButtonDone = TextUnder(panel, "Cancel");
  return panel;
}

// Each key's string serves as object name, caption and argument to SelectButton, so changing a
// caption here also changes the value that is reported.
Object& BuildDialogControllerButtonSelection(Object& root) {
  auto& d = root.Add<DialogControllerButtonSelection>();
  AddDialogAnimator(root);
  std::vector<Node> keys;
  for (const char* key : {"A", "B", "X", "Y", "L1", "L2", "R1", "R2"})
    keys.push_back(Button(key, key, d, &DialogControllerButtonSelection::SelectButton,
                          std::string(key), {engine::ButtonKind::Secondary})
                       .Width(120));
  return detail::BuildPanel(root, PanelOptions{.dimBehind = false}, [&] {
    std::vector<Node> all{Title("_CONTROL_REMAP_CHOOSE_KEY"),
                          detail::MakeContainer("Keys", 2, 4, keys)};
    return all;
  }());
}

// Offers nine touch controls as toggles, the same nine targets that BuildTouchPad gives its face
// buttons; Action4, used there for START, is not among them.
Object& BuildControlSettingsWindow(Object& root) {
  using T = engine::InputControlType;
  auto& window = root.Add<ControlSettingsWindow>();
  auto& group = root.Add<ButtonSettingGroup>();
  const std::pair<const char*, T> toggles[] = {
      {"Action1", T::Action1},         {"Action2", T::Action2},
      {"Action3", T::Action3},         {"LeftBumper", T::LeftBumper},
      {"RightBumper", T::RightBumper}, {"LeftTrigger", T::LeftTrigger},
      {"Action5", T::Action5},         {"Action6", T::Action6},
      {"Action7", T::Action7}};
  std::vector<Node> cells;
  for (const auto& [name, type] : toggles) {
    // Taken out as a plain number because the hook below runs later, when the row is built, and
    // must not refer to loop variables. It captures `group` by reference, which holds since that
    // component sits on `root`.
    const int number = engine::ControlTypeNumber(type);
    cells.push_back(detail::MakeToggleRow(name, "", false, nullptr)
                        .Width(300)
                        .Then([&group, number](Object& row) {
                          auto& setting = row.Add<ButtonSetting>();
                          setting._ControlType = number;
                          if (Object* label = row.Find("Label"))
                            setting._TxtButton = label->Get<engine::Text>();
                          // The row was made without a handler of its own, so the listener is
                          // added here. `_Toggle` is set first, and the new value is dropped
                          // because OnChangeValue takes no argument.
                          if (Object* toggle = row.Find("Toggle")) {
                            setting._Toggle = toggle->Get<engine::Toggle>();
                            setting._Toggle->onValueChanged.Add(engine::BindFn<void(bool)>(
                                &setting, [&setting](bool) { setting.OnChangeValue(); }));
                          }
                          // Settings join the group as their rows are built, whether or not the
                          // label and toggle were found.
                          group._ButtonSettingList.emplace_back(&setting);
                        }));
  }
  return detail::BuildPanel(root, PanelOptions{}, [&] {
    std::vector<Node> all{Title("_CONTROL_SWAP_TITLE"),
                          detail::MakeContainer("Buttons", 2, 3, cells),
                          CloseButton(window, &ControlSettingsWindow::OnClickClose)};
    return all;
  }());
}

}  // namespace tw
