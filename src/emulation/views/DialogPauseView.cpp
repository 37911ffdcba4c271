/*
 * Builds the pause menu under the given root and returns its panel. The DialogPause component goes
 * onto the root first, because the buttons bind their clicks to its methods; once the panel
 * stands, the component is handed the objects it works with later.
 */
#include "emulation/DialogPause.h"
#include "emulation/views/EmulationViews.h"
#include "engine/core/Object.h"
#include "engine/ui/theme/Layout.h"
#include "frame/DialogAnimation.h"

namespace tw {

using namespace engine::layout;
using engine::Object;

Object& BuildDialogPause(Object& root) {
  auto& menu = root.Add<DialogPause>();
  AddDialogAnimator(root);
  Object& panel = Panel(
      root, PanelOptions{.dimBehind = false}, Title("_PAUSE_TITLE"),
      GridColumns(
          "Buttons", 3,
          IconButton("Resume", "_AP_RESUME", "play", menu, &DialogPause::OnResumeClicked,
                     {engine::ButtonKind::Primary}),
          IconButton("Save", "_SAVE", "save", menu, &DialogPause::OnSaveClicked),
          IconButton("Options", "_OPTIONS_TITLE", "settings", menu, &DialogPause::OnOptionsClicked),
          IconButton("Share", "_SHARE", "share", menu, &DialogPause::OnShareClicked),
          IconButton("MainMenu", "_MAIN_MENU", "home", menu, &DialogPause::OnMainClicked),
          IconButton("Rewards", "_REWARDS", "trophy", menu, &DialogPause::OnRewardButtonClicked)
              .Hidden()),
      // Across the whole menu: the line is filled in later, so it has no width of its own.
      Label("TimeOut", "", engine::TextRole::Caption).Stretch().Hidden());
  // These lookups go by object name, so a name changed in the layout above must change here too.
  // Rewards and TimeOut are built hidden, and the menu holds them from the start.
  menu.m_Buttons = panel.FindDeep("Buttons");
  menu.obSaveGame = panel.FindDeep("Save");
  menu.btnOption = panel.FindDeep("Options");
  menu.btnRewards = panel.FindDeep("Rewards");
  menu.txtTimeOut = panel.FindDeep("TimeOut");
  return panel;
}

}  // namespace tw
