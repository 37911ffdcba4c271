/*
 * Carries a save through a chain of requested steps. Each step leaves the next request in
 * saveGameFlow, and UpdateFlow must be called repeatedly to carry them out, one per call.
 * Questions and sign-in interrupt the chain until their callbacks continue it. The last step opens
 * a wait, hands the slot to the account manager and ends in _OnSaveCompleted, which closes the
 * wait and reports the status.
 */
#include "emulation/SaveDataGameFlow.h"

#include "backend/AccountManager.h"
#include "backend/ServicesManager.h"
#include "emulation/GameSave.h"
#include "engine/core/Bind.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "frame/NetworkManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Key(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

SaveDataGameFlow::SaveDataGameFlow() = default;
// The flow goes with its dialog, which the back key can close while a save is under way; the
// save's end then never reaches the flow, so its "saving" notice must not outlive it.
SaveDataGameFlow::~SaveDataGameFlow() {
  if (DialogLoading* loading = dialogLoading.get()) {
    dialogLoading.reset();
    if (loading->IsOpen()) loading->FinishedLoading("");
  }
}

void SaveDataGameFlow::OnStartFlow(int32_t index) {
  mCurSlotIndex = index;
  saveGameFlow = SaveGameFlow::START_SAVE;
}

void SaveDataGameFlow::OnResetFlow() { saveGameFlow = SaveGameFlow::NONE; }

void SaveDataGameFlow::UpdateFlow() {
  // The request is taken before the step runs because the step may set the next one; clearing it
  // afterwards would wipe that out. START_SAVE, for example, can leave CHECKING_SHOW_ADS for the
  // next call.
  const SaveGameFlow step = std::exchange(saveGameFlow, SaveGameFlow::NONE);
  switch (step) {
    case SaveGameFlow::START_SAVE:
    case SaveGameFlow::CHECKING_SIGNIN:
      return Validate({});
    case SaveGameFlow::CHECKING_SHOW_ADS:
      return AskForSaveConfirmation({});
    case SaveGameFlow::SHOW_ADS:
      return ShowAdBeforeSavingGame({});
    case SaveGameFlow::SAVE:
      return Save();
    // Skips the checks and the overwrite question. The argument is not read, so this behaves like
    // SHOW_ADS.
    case SaveGameFlow::FORCE_SAVE:
      return ShowAdBeforeSavingGame("forceSave");
    case SaveGameFlow::NONE:
      return;
  }
}

void SaveDataGameFlow::Validate(const std::string&) {
  GameManager* gm = GameManager::instance();
  // Offline, the sign-in step is bypassed and the flow rests at NONE until the user confirms.
  // Without a game manager no question can be asked, and it stays there.
  if (!NetworkManager::IsConnect()) {
    if (!gm) return;
    auto confirm = Guard(std::function<void(const std::string&)>(
        [this](const std::string& data) { AskForSaveConfirmation(data); }));
    (void)gm->CreateYesNoDialog(CustomData{""}, Key("_DIALOG_TITLE_SAVE_WITHOUT_INTERNET"),
                                Key("_DIALOG_CONTENT_SAVE_WITHOUT_INTERNET"),
                                Key("_DIALOG_BUTTON_OK"), Key("_DIALOG_BUTTON_CANCEL"), confirm,
                                nullptr, true, true, nullptr);
    return;
  }
  WhenSignedIn([this] { saveGameFlow = SaveGameFlow::CHECKING_SHOW_ADS; });
}

void SaveDataGameFlow::AskForSaveConfirmation(const std::string&) {
  GameSave* store = GameSave::Instance();
  AccountManager* account = AccountManager::instance();
  // The save may go into a lower empty slot: the question is about the slot it writes.
  const int32_t written = account ? account->SlotForSave(FileSlot()) : FileSlot();
  // The overwrite question is asked only online and only for an occupied slot. The subtraction
  // turns the file slot back into the dialog's numbering: if index 2 maps to file slot 3 and the
  // save goes to 1, the question names 1 - (3 - 2) = 0.
  if (NetworkManager::IsConnect() && store && store->IsExist(written))
    return AskToOverwrite(written - (FileSlot() - mCurSlotIndex), true,
                          [this] { saveGameFlow = SaveGameFlow::SHOW_ADS; });
  saveGameFlow = SaveGameFlow::SHOW_ADS;
}

// Only requests SAVE, which the next UpdateFlow performs.
void SaveDataGameFlow::ShowAdBeforeSavingGame(const std::string&) {
  saveGameFlow = SaveGameFlow::SAVE;
}

void SaveDataGameFlow::Save() {
  if (GameManager* gm = GameManager::instance()) {
    // The wait opens before the save starts, so that a completion arriving at once finds it and
    // closes it. A missing account manager reports failure through the same callback for that
    // reason.
    dialogLoading = gm->CreateLoadingDialog(CustomData{""}, Key("_DIALOG_SAVING"), nullptr);
    if (dialogLoading) dialogLoading->SetActiveButton(false);
  }
  AccountManager* account = AccountManager::instance();
  auto done = Guard(std::function<void(bool)>([this](bool status) { _OnSaveCompleted(status); }));
  if (!account) return done(false);
  account->SaveGame(FileSlot(), done);
}

void SaveDataGameFlow::_OnSaveCompleted(bool status) {
  if (DialogLoading* loading = dialogLoading.get()) {
    dialogLoading.reset();
    loading->FinishedLoading("");
  }
  if (GameManager* gm = GameManager::instance()) gm->CloseAllLoadingDialogs("_OnSaveCompleted");
  OnCompleteFlow(status);
}

}  // namespace tw
