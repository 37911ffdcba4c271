/*
 * Loading the scene and tapping its button take the same path, which opens the selection dialog
 * through the game manager's opener.
 */
#include "netplay/dialogs/TwoPlayerScene.h"

#include "frame/DialogOpener.h"
#include "frame/GameManager.h"

namespace tw {

void TwoPlayerScene::OnLoaded(const CustomData& data) {
  BaseGameScene::OnLoaded(data);
  OnTwoPlayersClicked();
}

void TwoPlayerScene::OnTwoPlayersClicked() {
  // While a dialog is listed, another tap opens nothing, so copies do not stack.
  if (!dialogs().empty()) return;
  auto* gm = GameManager::instance();
  if (auto* opener = gm ? gm->DIALOG_OPENER() : nullptr)
    (void)opener->OpenDialog(dialogTypeSelectionTemplate, CustomData{});
}

}  // namespace tw
