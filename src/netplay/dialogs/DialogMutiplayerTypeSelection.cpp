/*
 * Maps the two buttons to the mode strings that DialogMultiplayer::OnOpen reads, and opens that
 * dialog.
 */
#include "netplay/dialogs/DialogMutiplayerTypeSelection.h"

#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "netplay/dialogs/LobbyCommon.h"

namespace tw {

void DialogMutiplayerTypeSelection::OnOnlineMultiplayerClicked() { Open("ONLINE"); }
void DialogMutiplayerTypeSelection::OnLocalMultiplayerClicked() { Open("LOCAL"); }

void DialogMutiplayerTypeSelection::Open(const char* mode) {
  // A second press while the menu lock is held is dropped, so a double tap does not open two
  // dialogs.
  if (!lobby::TakeMenuLockBriefly()) return;
  (void)GameManager::OpenDialog(dialogMultiplayerZarnTemplate, CustomData{mode});
}

}  // namespace tw
