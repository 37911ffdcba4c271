/*
 * Drives the slot dialog: OnLoaded turns the custom data into a flow object and two mode flags, a
 * pressed slot goes to that flow, and OnUpdateDialog steps it. What the buttons show is read from
 * the GameSave store: _RefreshSlots rebuilds them and resets the flow, while _RefreshTime changes
 * only their data. The store holds a single change callback, which this dialog sets in OnEnable
 * and clears in OnDisable. A running cloud sync is noticed by polling in OnUpdateDialog, and its
 * success or failure comes back through the callbacks registered with the account manager.
 */
#include "emulation/DialogSaveLoad.h"

#include "backend/ServicesManager.h"
#include "backend/UploadDataGameFlow.h"
#include "emulation/ButtonSaveSlot.h"
#include "emulation/GameSave.h"
#include "emulation/LoadDataGameFlow.h"
#include "emulation/SaveDataGameFlow.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "frame/DialogLoading.h"
#include "frame/DialogText.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

std::string Key(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }

void SetTitleKey(const engine::Ref<engine::Object>& title, const char* key) {
  ShowText(title.get(), Key(key));
}

// Turns a button position into the slot number used by the store, giving each game a block of
// totalSlot() numbers. With 3 slots, button 2 is slot 2 for game index 0 and slot 5 for game index
// 1.
int32_t FileSlotOf(int32_t button) {
  return button + GameSave::totalSlot() * GameConfigs::indexGame();
}

}  // namespace

DialogSaveLoad::DialogSaveLoad() = default;
DialogSaveLoad::~DialogSaveLoad() = default;

// The three known texts set the flow and both flags together; any other data keeps what is already
// there and only picks the title from mIsSaveMode. The slots are refreshed last because
// UpdateButtonStatus reads mIsSaveMode and resets the new flow.
void DialogSaveLoad::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  if (Equals(data, "uploadLocalSave")) {
    dataGameFlow = std::make_unique<UploadDataGameFlow>();
    dataGameFlow->Init(engine::Bind(this, &DialogSaveLoad::_OnUploadCompleted));
    mIsSaveMode = true;
    mIsUploadLocalSave = true;
    SetTitleKey(mTitle, "_SAVE_LOAD_SAVE_TITLE");
  } else if (Equals(data, "save")) {
    dataGameFlow = std::make_unique<SaveDataGameFlow>();
    dataGameFlow->Init(engine::Bind(this, &DialogSaveLoad::_OnSaveCompleted));
    mIsSaveMode = true;
    mIsUploadLocalSave = false;
    SetTitleKey(mTitle, "_SAVE_LOAD_SAVE_TITLE");
  } else if (Equals(data, "load")) {
    dataGameFlow = std::make_unique<LoadDataGameFlow>();
    // Unlike the other two flows, loading reports no outcome back to this dialog.
    dataGameFlow->Init(nullptr);
    mIsSaveMode = false;
    mIsUploadLocalSave = false;
    SetTitleKey(mTitle, "_SAVE_LOAD_LOAD_TITLE");
  } else {
    SetTitleKey(mTitle, mIsSaveMode ? "_SAVE_LOAD_SAVE_TITLE" : "_SAVE_LOAD_LOAD_TITLE");
  }
  if (multiLanguageROMInfo) multiLanguageROMInfo->SetActive(false);
  // The first enable ran while the template was still being built.
  ShowCloudMode();
  _RefreshSlots();
}

// A press before a flow exists is ignored. The index is passed on as it came, without FileSlotOf.
void DialogSaveLoad::OnSlotButtonPressed(int slotIndex) {
  if (dataGameFlow) dataGameFlow->OnStartFlow(slotIndex);
}

void DialogSaveLoad::OnButtonCloseClicked() { OnCloseClicked(std::string("true")); }

// Signed in, a click flips the cloud setting, and the marker follows the value read back from the
// account. Otherwise the dialog closes first, with an empty text instead of the close button's
// "true", and then the sign-in request is shown.
void DialogSaveLoad::OnClickCloudMode() {
  AccountManager* account = AccountManager::instance();
  if (account && AccountManager::IsAuthenticated()) {
    account->SetIsCloudSave(!account->IsCloudSave());
    if (mCloudModeOn) mCloudModeOn->SetActive(account->IsCloudSave());
    return;
  }
  OnCloseClicked(std::string());
  if (ServicesManager* services = ServicesManager::instance()) services->ShowRequiredSignIn();
}

void DialogSaveLoad::OnMultiLanguageInfoButtonPressed() {
  if (GameManager* gm = GameManager::instance())
    (void)gm->CreateConfirmationDialog(CustomData{""}, Key("_MULTI_GAME_VERSION_DETAILS"), false,
                                       nullptr);
}

void DialogSaveLoad::_RefreshSlots() {
  // Cleared here so that OnEnable refreshes again only after another OnDisable.
  mIsOnDisable = false;
  for (size_t i = 0; i < mListButton.size(); ++i) UpdateButtonStatus(static_cast<int>(i));
}

// An existing file gives an enabled button in either mode; a missing one is offered as new when
// saving and shown as empty when loading. An index outside the list, an empty list entry or a
// missing store changes nothing.
void DialogSaveLoad::UpdateButtonStatus(int slotIndex) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= mListButton.size()) return;
  ButtonSaveSlot* button = mListButton[static_cast<size_t>(slotIndex)].get();
  GameSave* store = GameSave::Instance();
  if (!button || !store) return;
  const int32_t slot = FileSlotOf(slotIndex);
  const bool exists = store->IsExist(slot);
  if (engine::Object* group = mGroupSave.get(); group && button->object().parent() != group)
    button->object().SetParent(group);
  button->SetData(slotIndex, store->GetSlotModifyTime(slot), store->GetSlotLanguage(slot),
                  store->GetSlotCheatStatus(slot));
  button->isExist = exists;
  // True for uploads too, since that mode also sets mIsSaveMode.
  button->skipLanguageValdidation = mIsSaveMode;
  if (dataGameFlow) dataGameFlow->OnResetFlow();
  if (exists) {
    button->SetEnable();
    button->SetInteractable(true);
  } else if (mIsSaveMode) {
    button->SetNew();
  } else {
    button->SetEmpty();
  }
}

// Runs when the store records a new modify time. It leaves out OnResetFlow and the button's
// enabled state, so a time that changes in the middle of a flow updates the shown data without
// resetting that flow.
void DialogSaveLoad::_RefreshTime() {
  GameSave* store = GameSave::Instance();
  if (!store) return;
  for (size_t i = 0; i < mListButton.size(); ++i) {
    ButtonSaveSlot* button = mListButton[i].get();
    const int32_t slot = FileSlotOf(static_cast<int32_t>(i));
    if (!button || !store->IsExist(slot)) continue;
    button->SetData(static_cast<int32_t>(i), store->GetSlotModifyTime(slot),
                    store->GetSlotLanguage(slot), store->GetSlotCheatStatus(slot));
  }
}

void DialogSaveLoad::ShowCloudMode() {
  AccountManager* account = AccountManager::instance();
  if (mCloudModeOn)
    mCloudModeOn->SetActive(account && AccountManager::IsAuthenticated() && account->IsCloudSave());
}

// The first enable finds mIsOnDisable false and leaves the slots to OnLoaded. Later ones refresh
// them, because time changes went unheard while the callback was cleared.
void DialogSaveLoad::OnEnable() {
  BaseGameDialog::OnEnable();
  ShowCloudMode();
  if (GameSave* store = GameSave::Instance())
    store->OnSaveUpdateTimeChanged = engine::Bind(this, &DialogSaveLoad::_RefreshTime);
  if (mIsOnDisable) _RefreshSlots();
}

void DialogSaveLoad::OnDisable() {
  if (GameSave* store = GameSave::Instance()) store->OnSaveUpdateTimeChanged = nullptr;
  // Only the reference is dropped. If the sync still runs when updates resume, OnUpdateDialog
  // finds no waiting dialog and opens a new one.
  mDialogSyncing.reset();
  mIsOnDisable = true;
  BaseGameDialog::OnDisable();
}

void DialogSaveLoad::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  AccountManager* account = AccountManager::instance();
  // The open waiting dialog marks a sync as already watched; without that test every update during
  // a sync would register the callbacks and open another dialog.
  if (account && account->IsSaveSyncing() && !(mDialogSyncing && mDialogSyncing->IsOpen())) {
    account->RegisterSaveSyncingCallback(engine::Bind(this, &DialogSaveLoad::_OnSaveSyncSuccess),
                                         engine::Bind(this, &DialogSaveLoad::_OnSaveSyncFail),
                                         kSyncTimeout);
    OpenSyncingDialog();
  }
  if (dataGameFlow) dataGameFlow->UpdateFlow();
}

void DialogSaveLoad::OpenSyncingDialog() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  mDialogSyncing = gm->CreateLoadingDialog(CustomData{""}, Key("_DIALOG_SAVE_SYNCING"), nullptr);
  if (mDialogSyncing) mDialogSyncing->SetActiveButton(false);
}

// The reference is dropped in any case, so this may be called when no waiting dialog was opened or
// it has already closed.
void DialogSaveLoad::CloseSyncingDialog() {
  if (DialogLoading* syncing = mDialogSyncing.get(); syncing && syncing->IsOpen())
    syncing->FinishedLoading("");
  mDialogSyncing.reset();
}

void DialogSaveLoad::_OnSaveCompleted(bool status) {
  if (onSaveCompleted) onSaveCompleted(status ? "True" : "False");
}

void DialogSaveLoad::_OnUploadCompleted(bool status) {
  _RefreshSlots();
  // The player asked for the move to the cloud, so the outcome is told either way.
  if (GameManager* gm = GameManager::instance())
    (void)gm->CreateConfirmationDialog(CustomData{},
                                       Key(status ? "_SAVE_COMPLETE" : "_DIALOG_TITLE_SAVE_ERROR"),
                                       Key(status ? "_DIALOG_CONTENT_SAVED_HERE_AND_IN_CLOUD"
                                                  : "_DIALOG_CONTENT_UPLOAD_LOCAL_SAVE_FAILED"),
                                       nullptr, engine::TextAnchor::UpperCenter);
}

void DialogSaveLoad::_OnSaveSyncSuccess() {
  CloseSyncingDialog();
  _RefreshSlots();
}

// Every error other than TIMEOUT gets the general wording. The waiting dialog is closed before the
// player is asked whether to retry or go on.
void DialogSaveLoad::_OnSaveSyncFail(AccountManager::ESaveSyncingError error) {
  CloseSyncingDialog();
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  const bool timeout = error == AccountManager::ESaveSyncingError::TIMEOUT;
  (void)gm->CreateYesNoDialog(
      CustomData{""},
      Key(timeout ? "_DIALOG_TITLE_SAVE_SYNCING_TIMEOUT" : "_DIALOG_TITLE_SAVE_SYNCING_ERROR"),
      Key(timeout ? "_DIALOG_CONTENT_SAVE_SYNCING_TIMEOUT" : "_DIALOG_CONTENT_SAVE_SYNCING_ERROR"),
      Key("_DIALOG_BUTTON_TRY_AGAIN"), Key("_DIALOG_BUTTON_CONTINUE"),
      engine::Bind(this, &DialogSaveLoad::_OnClickSyncAgain),
      engine::Bind(this, &DialogSaveLoad::OnContinueWithoutSync), true, true, nullptr);
}

void DialogSaveLoad::OnContinueWithoutSync(const std::string&) {
  // Giving up waiting ends the sync state, or the watcher would open the same wait again.
  if (AccountManager* account = AccountManager::instance()) account->SetIsSaveSyncing(false);
}

void DialogSaveLoad::_OnClickSyncAgain(const std::string&) {
  AccountManager* account = AccountManager::instance();
  if (!account) return;
  account->SyncSave();
  // No sync running after the request means there is nothing to wait for. Otherwise the callbacks
  // are registered anew with the full timeout, and opening the waiting dialog here keeps
  // OnUpdateDialog from registering them a second time.
  if (!account->IsSaveSyncing()) return;
  account->RegisterSaveSyncingCallback(engine::Bind(this, &DialogSaveLoad::_OnSaveSyncSuccess),
                                       engine::Bind(this, &DialogSaveLoad::_OnSaveSyncFail),
                                       kSyncTimeout);
  CloseSyncingDialog();
  OpenSyncingDialog();
}

}  // namespace tw
