/*
 * Handles the start-game dialog: a new single game, local or online multiplayer, and loading a
 * save. Loading is the long path: it passes checks for network, sign-in and a running cloud sync
 * before the slots open. While a sync runs, a loading dialog is kept in dialogSyncing and two
 * callbacks decide what follows, either the slots or a prompt to retry or continue. The play mode
 * is set to Single before a game is started or a load is tried.
 */
#include "menu/DialogStartGame.h"

#include <array>
#include <utility>
#include <vector>

#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogConfirmation.h"
#include "frame/DialogLoading.h"
#include "frame/DialogOpener.h"
#include "frame/EventSystemV2.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "menu/MainMenuRegions.h"
#include "menu/MainMenuScene.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

std::string Text(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
bool Underage() { return AccountManager::AgeType() == GameConfigs::TYPE_AGE::underage; }
GameManager* Gm() { return GameManager::instance(); }
void SetMode() {
  if (auto* gm = Gm()) gm->SetModePlay(GameManager::PlayingMode::Single);
}

}  // namespace

// Hides the load button when there is no save store or it is empty.
void DialogStartGame::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  GameSave* saves = GameSave::Instance();
  if (loadButton && (!saves || saves->CountSave() == 0)) loadButton->SetActive(false);
  if (multiplayButton) multiplayButton->SetActive(true);
  if (gameVersionButton) gameVersionButton->SetActive(false);
  const std::string code = GameConfigs::ROMLanguageCode();
  const std::array<std::pair<const char*, const std::string*>, 7> flags{{{"EN", &sprite_en},
                                                                         {"ES", &sprite_es},
                                                                         {"EU", &sprite_eu},
                                                                         {"DE", &sprite_de},
                                                                         {"JP", &sprite_jp},
                                                                         {"US", &sprite_us},
                                                                         {"FR", &sprite_fr}}};
  // Sets the flag even though the version button was just hidden. A language code outside the
  // table, or one whose sprite name is empty, leaves the image as it was.
  for (auto& [c, sprite] : flags)
    if (code == c && gameVersionButtonIMG && !sprite->empty())
      gameVersionButtonIMG->SetSprite(*sprite);
}

void DialogStartGame::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  // Done once, on the first update and not in OnLoaded, because LinkNavigation counts only buttons
  // that are active together with their parents.
  if (!issetnavigation) {
    issetnavigation = true;
    LinkNavigation();
  }
}

// Links the visible buttons of the multiplayer button's row into a ring for left and right, then
// selects the first. With fewer than two there is nothing to link, and the selection is left
// alone.
void DialogStartGame::LinkNavigation() {
  engine::Object* row = multiplayButton ? multiplayButton->parent() : nullptr;
  if (!row) return;
  std::vector<engine::Button*> buttons;
  for (auto& child : row->children())
    if (child->activeInHierarchy())
      if (auto* b = child->Get<engine::Button>()) buttons.push_back(b);
  if (buttons.size() < 2) return;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The size is added before subtracting because the index is unsigned and 0 - 1 would wrap.
    // With three buttons, the first gets (0 + 3 - 1) % 3 = 2 on its left and 1 on its right.
    buttons[i]->navigation.left = buttons[(i + buttons.size() - 1) % buttons.size()];
    buttons[i]->navigation.right = buttons[(i + 1) % buttons.size()];
  }
  if (auto* events = EventSystemV2::ESV2()) events->SetSelected(&buttons.front()->object());
}

// Uses the main menu's lock, not one of its own, so a double click or another menu action cannot
// start a second game. The lock opens 0.5 later, if the menu still exists.
void DialogStartGame::OnSinglePlayClicked() {
  auto* gm = Gm();
  MainMenuScene* menu = gm ? gm->MainMenuScene() : nullptr;
  if (!menu || menu->lockAllButtons()) return;
  menu->SetLockAllButtons(true);
  SetMode();
  if (auto* region = menu->regionStart()) region->StartCindral("");
  engine::Ref<MainMenuScene> self(menu);
  menu->CallActionDelay(
      [self] {
        if (self) self->SetLockAllButtons(false);
      },
      0.5);
}

void DialogStartGame::OnMultiplayPlayClicked() {
  const std::string ip = GameManager::getIP();
  if (!ip.empty() && ip != "0.0.0.0") {
    GameManager::OpenDialog(dialogMultiplayerTemplate, CustomData{std::string("LOCAL")});
  } else if (auto* gm = Gm()) {
    gm->CreateConfirmationDialog(CustomData{}, Text("_DIALOG_CREATEJOIN_CONTENT_NO_INTERNET"),
                                 false, {});
  }
}

void DialogStartGame::OnOnlinePlayClicked() {
  // Without the netplay dialogs nothing opens and the start-game dialog stays.
  GameManager::OpenDialog(dialogMultiplayerTypeSelectionTemplate, CustomData{});
}

// The checks run in order and each one that fails ends the attempt, so the slots open only after
// the last. The string is ignored; it lets this method serve as the retry callback of the offline
// notice.
void DialogStartGame::OnLoadButtonClicked(const std::string&) {
  SetMode();
  auto* gm = Gm();
  if (!NetworkManager::IsConnect()) {
    // An offline load stops after its notice; its retry tries the load again.
    if (gm)
      gm->CreateNoInternetSignInRequiredDialog(
          engine::Bind(this, &DialogStartGame::OnLoadButtonClicked), {}, CustomData{}, true);
    return;
  }
  // Underage players skip both the sign-in and the wait for cloud saves and go straight to the
  // slots.
  if (!Underage()) {
    if (!AccountManager::IsAuthenticated()) {
      if (auto* services = ServicesManager::instance()) services->ShowRequiredSignIn();
      return;
    }
    // The cloud saves are still arriving: the slots are shown once they are in.
    AccountManager* account = AccountManager::instance();
    if (account && account->IsSaveSyncing()) {
      // A loading dialog that is already open means no second wait is started; the click is then
      // simply dropped.
      if (!GameManager::mLoadingDialog) WaitForSaveSync(*account);
      return;
    }
  }
  _ShowDialogLoadSave("");
}

// Clears the syncing flag first, since this is also reached by Continue after a failed sync; with
// the flag left set, the next press on load could wait again.
void DialogStartGame::_ShowDialogLoadSave(const std::string&) {
  if (auto* account = AccountManager::instance()) account->SetIsSaveSyncing(false);
  GameManager::OpenDialog(dialogSaveLoadTemplate, CustomData{std::string("load")});
}

// Registers both outcomes along with a time limit, then swaps any earlier loading dialog for a new
// one. Without a GameManager there is no dialog, but the callbacks still apply.
void DialogStartGame::WaitForSaveSync(AccountManager& account) {
  account.RegisterSaveSyncingCallback(engine::Bind(this, &DialogStartGame::_OnSaveSyncSuccess),
                                      engine::Bind(this, &DialogStartGame::_OnSaveSyncFail),
                                      kSaveSyncTimeout);
  CloseSyncingDialog();
  auto* gm = Gm();
  DialogLoading* loading =
      gm ? gm->CreateLoadingDialog(CustomData{}, Text("_DIALOG_SAVE_SYNCING"), {}) : nullptr;
  if (loading) loading->SetActiveButton(false);
  dialogSyncing = loading;
}

// May be called with no dialog open, so callers need not check. The reference is cleared
// afterwards so that the same dialog is not finished twice.
void DialogStartGame::CloseSyncingDialog() {
  if (auto* syncing = dialogSyncing.get()) syncing->FinishedLoading("");
  dialogSyncing = nullptr;
}

void DialogStartGame::_OnSaveSyncSuccess() {
  CloseSyncingDialog();
  _ShowDialogLoadSave("");
}

// The loading dialog is closed before the GameManager check, so it goes away even when no prompt
// can be shown. A timeout gets its own title and text; other errors share one pair.
void DialogStartGame::_OnSaveSyncFail(AccountManager::ESaveSyncingError error) {
  CloseSyncingDialog();
  auto* gm = Gm();
  if (!gm) return;
  const bool timeout = error == AccountManager::ESaveSyncingError::TIMEOUT;
  gm->CreateYesNoDialog(
      CustomData{},
      Text(timeout ? "_DIALOG_TITLE_SAVE_SYNCING_TIMEOUT" : "_DIALOG_TITLE_SAVE_SYNCING_ERROR"),
      Text(timeout ? "_DIALOG_CONTENT_SAVE_SYNCING_TIMEOUT" : "_DIALOG_CONTENT_SAVE_SYNCING_ERROR"),
      Text("_DIALOG_BUTTON_TRY_AGAIN"), Text("_DIALOG_BUTTON_CONTINUE"),
      engine::Bind(this, &DialogStartGame::_OnClickSyncAgain),
      engine::Bind(this, &DialogStartGame::_ShowDialogLoadSave), true, true, {});
}

// Serves the prompt's Try again. The shared loading dialog is finished and its reference cleared,
// because a set reference would make OnLoadButtonClicked skip its wait.
void DialogStartGame::_OnClickSyncAgain(const std::string&) {
  AccountManager* account = AccountManager::instance();
  if (!account) return;
  if (auto* loading = GameManager::mLoadingDialog.get()) loading->FinishedLoading("");
  GameManager::mLoadingDialog = nullptr;
  // Waiting first: a sync that fails at once (its cell list cannot be fetched) is told as one that
  // fails later, and one that has nothing left to do shows the slots.
  WaitForSaveSync(*account);
  account->SyncSave();
}

void DialogStartGame::OnGameVersionButtonClicked(const std::string& data) {
  GameManager::OpenDialog(dialogGameVersionTemplate, CustomData{data});
}

// Starts a single game as OnSinglePlayClicked does, but neither checks nor takes the menu's lock.
// The mode is set before StartCindral in both.
void DialogStartGame::onButtonDoneClicked(engine::Object&) {
  SetMode();
  if (auto* gm = Gm())
    if (auto* menu = gm->MainMenuScene())
      if (auto* region = menu->regionStart()) region->StartCindral("");
}

}  // namespace tw
