/*
 * Builds one of five sample dialogs into a scene, picked by name. BuildSampleScene chooses a
 * builder function, installs Localize as the theme's localizer, creates the canvas, and hands the
 * builder the "Dialog" object to fill. Each builder first adds a SampleDialog component to that
 * object, then binds the controls of its Panel to the component's handlers, so a press ends up as
 * text in lastAction. The dialogs name their texts by key, which is why the localizer is set
 * before any builder runs.
 */
#include "SampleDialogs.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/theme/Layout.h"
#include "engine/ui/theme/Theme.h"

namespace tw::test {

using namespace engine::layout;
using engine::ButtonKind;
using engine::Object;
using engine::Theme;

namespace {

// Looks the key up in the table first, then tries the digit prefix, and finally returns the key
// itself. A key missing from the table therefore shows up as its raw name on screen instead of as
// a blank.
std::string Localize(std::string_view key) {
  // Built once, on the first call. std::less<> lets find take the string_view directly; with the
  // default comparison the lookup would need a std::string.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"_PAUSE_TITLE", "Paused"},
      {"_AP_RESUME", "Resume"},
      {"_SAVE", "Save"},
      {"_OPTIONS_TITLE", "Options"},
      {"_SHARE", "Share"},
      {"_MAIN_MENU", "Main menu"},
      {"_CONFIRM_TITLE", "Leave the keep?"},
      {"_CONFIRM_BODY",
       "Your progress since the last save will be lost. The gate stays open for a while, and the "
       "boars are getting restless. Do you really want to go back to the main menu now?"},
      {"_YES", "Yes, leave"},
      {"_NO", "Stay"},
      {"_AGE_TITLE", "How old are you?"},
      {"_AGE_BODY", "Enter your age to continue."},
      {"_AGE_HINT", "Age"},
      {"_OK", "OK"},
      {"_DELETE_KEY", "Clear"},
      {"_SAVES_TITLE", "Save game"},
      {"_SLOT_1", "Slot 1 - The North Gate"},
      {"_SLOT_2", "Slot 2 - Ember Hall"},
      {"_SLOT_3", "Empty slot"},
      {"_TAB_DEVICE", "This device"},
      {"_TAB_CLOUD", "Cloud"},
      {"_DONT_ASK", "Don't ask me again"},
      {"_LOADING", "Syncing your saves with the cloud..."},
      {"_CANCEL", "Cancel"},
  };
  // "_DELETE_KEY" is answered here with "Clear"; it does not start with "_KEY_", so the digit rule
  // below would not catch it.
  if (auto it = table.find(key); it != table.end()) return it->second;
  // Digit keys read as their digit.
  if (key.rfind("_KEY_", 0) == 0) return std::string(key.substr(5));
  return std::string(key);
}

using D = SampleDialog;

// The component goes in before the panel because every button needs a reference to it. It sits on
// the same root as the dialog it serves.
Object& BuildPause(Object& root) {
  auto& menu = root.Add<D>();
  return Panel(root, Title("_PAUSE_TITLE"),
               Grid("Buttons", IconButton("Resume", "_AP_RESUME", menu, &D::OnResumeClicked),
                    IconButton("Save", "_SAVE", "save", menu, &D::OnSaveClicked),
                    IconButton("Options", "_OPTIONS_TITLE", menu, &D::OnOptionsClicked),
                    IconButton("Share", "_SHARE", "share", menu, &D::OnShareClicked),
                    IconButton("MainMenu", "_MAIN_MENU", "home", menu, &D::OnMainClicked)),
               CloseButton(menu, &D::OnCloseClicked));
}

// Both buttons and the check row report to one component, so lastAction holds only the latest of
// them: ticking the box and then pressing "No" leaves "No".
Object& BuildConfirm(Object& root) {
  auto& dialog = root.Add<D>();
  return Panel(root, Title("_CONFIRM_TITLE"), Body("_CONFIRM_BODY"),
               CheckRow("DontAsk", "_DONT_ASK", dialog, &D::OnDontAskChanged),
               Row("Buttons", Button("Yes", "_YES", dialog, &D::OnYesClicked, {ButtonKind::Danger}),
                   Button("No", "_NO", "back", dialog, &D::OnNoClicked, {ButtonKind::Primary})));
}

Object& BuildAgeGate(Object& root) {
  auto& gate = root.Add<D>();
  const engine::Vec2 key{112, 76};
  std::vector<Node> keys;
  // Digit d lands at keys[d - 1], and d is also the argument OnDigit receives. For d = 7 that
  // gives the name "Key7", the text key "_KEY_7" (shown as "7") and the action "Digit 7".
  for (int d = 1; d <= 9; ++d)
    keys.push_back(Button("Key" + std::to_string(d), "_KEY_" + std::to_string(d), gate, &D::OnDigit,
                          d, {ButtonKind::Secondary})
                       .Size(key));
  // Twelve keys in three columns make four rows: 1 2 3, 4 5 6, 7 8 9, then Delete, 0 and OK. The
  // argument order is the pad's order, so 0 is written out separately to fall between the other
  // two.
  return Panel(
      root, Title("_AGE_TITLE"), Body("_AGE_BODY"), InputBox("Age", "_AGE_HINT").Width(360),
      GridColumns("Keys", 3, keys[0], keys[1], keys[2], keys[3], keys[4], keys[5], keys[6], keys[7],
                  keys[8],
                  Button("Delete", "_DELETE_KEY", gate, &D::OnDeleteClicked, {ButtonKind::Danger})
                      .Size(key),
                  Button("Key0", "_KEY_0", gate, &D::OnDigit, 0, {ButtonKind::Secondary}).Size(key),
                  Button("OK", "_OK", gate, &D::OnOkClicked).Size(key)));
}

// The last number given to each card is what OnSlotPressed receives, so "Slot1" records "Slot 1"
// although its label reads "Slot 2 - Ember Hall".
Object& BuildSaves(Object& root) {
  auto& saves = root.Add<D>();
  return Panel(
      root, Title("_SAVES_TITLE"),
      Tabs("Tabs", {"_TAB_DEVICE", "_TAB_CLOUD"}, saves, &D::OnTabSelected),
      ScrollList(
          "Slots", 300,
          {SlotCard("Slot0", "_SLOT_1", "12 Mar 2026  21:40", saves, &D::OnSlotPressed, 0),
           SlotCard("Slot1", "_SLOT_2", "09 Mar 2026  18:05", saves, &D::OnSlotPressed, 1),
           SlotCard("Slot2", "_SLOT_3", "Tap to save here", saves, &D::OnSlotPressed, 2, true)}),
      CloseButton(saves, &D::OnCloseClicked));
}

Object& BuildLoading(Object& root) {
  auto& wait = root.Add<D>();
  return Panel(root, Body("_LOADING"), Spinner(),
               Button("Cancel", "_CANCEL", wait, &D::OnCancelClicked, {ButtonKind::Secondary}));
}

}  // namespace

// These names must match the chain in BuildSampleScene: one added only here would make that
// function return false.
const std::vector<std::string>& SampleNames() {
  static const std::vector<std::string> names = {"pause", "confirm", "agegate", "saves", "loading"};
  return names;
}

// All builders share one signature, so the choice is a plain function pointer, null when no name
// matches.
bool BuildSampleScene(engine::Scene& scene, std::string_view sample) {
  Object& (*build)(Object&) = sample == "pause"     ? BuildPause
                              : sample == "confirm" ? BuildConfirm
                              : sample == "agegate" ? BuildAgeGate
                              : sample == "saves"   ? BuildSaves
                              : sample == "loading" ? BuildLoading
                                                    : nullptr;
  // Returns before the localizer or the scene is touched, so an unknown name leaves both as they
  // were.
  if (!build) return false;
  // This setting belongs to Theme, not to the scene, and nothing here puts an earlier localizer
  // back.
  Theme::SetLocalizer(Localize);
  const Theme& theme = Theme::Get();
  Object& canvas = scene.CreateRoot("Canvas");
  canvas.Add<engine::Canvas>();
  // Takes the theme's own scaling preference, so the samples scale by the same setting the theme
  // carries.
  canvas.Add<engine::CanvasScaler>().matchWidthOrHeight = theme.canvasMatchWidthOrHeight;
  Object& backdrop = canvas.AddChild("Backdrop");
  backdrop.rect().Fill();
  backdrop.Add<engine::Image>().SetSprite(theme.sprites.backdrop.path);
  Object& root = canvas.AddChild("Dialog");
  root.rect().Fill();
  build(root);
  // A root of its own, outside the canvas.
  scene.CreateRoot("EventSystem").Add<engine::EventSystem>();
  return true;
}

}  // namespace tw::test
