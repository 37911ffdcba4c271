#include "backend/UploadDataGameFlow.h"

#include "backend/AccountManager.h"
#include "emulation/GameSave.h"
#include "frame/DialogLoading.h"
#include "frame/GameManager.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {
std::string Key(std::string_view key) { return Utility::MyLocalizationManager::LoadKey(key); }
}  // namespace

void UploadDataGameFlow::OnStartFlow(int32_t index) {
  mCurSlotIndex = index;
  uploadGameFlow = UploadGameFlow::START_UPLOAD;
}

void UploadDataGameFlow::UpdateFlow() {
  switch (std::exchange(uploadGameFlow, UploadGameFlow::NONE)) {
    case UploadGameFlow::START_UPLOAD:
    case UploadGameFlow::CHECKING_FILE_EXIST:
      return CheckFileExist();
    case UploadGameFlow::UPLOAD:
      return Upload();
    case UploadGameFlow::NONE:
      return;
  }
}

void UploadDataGameFlow::CheckFileExist() {
  GameSave* store = GameSave::Instance();
  AccountManager* account = AccountManager::instance();
  // The upload may go into a lower empty slot: the question is about the slot it writes.
  const int32_t written = account ? account->SlotForSave(FileSlot()) : FileSlot();
  if (!store || !store->IsExist(written)) {
    uploadGameFlow = UploadGameFlow::UPLOAD;
    return;
  }
  // Not closable with the back key, unlike the save flow's question.
  AskToOverwrite(written - (FileSlot() - mCurSlotIndex), false,
                 [this] { uploadGameFlow = UploadGameFlow::UPLOAD; });
}

void UploadDataGameFlow::Upload() {
  if (GameManager* gm = GameManager::instance()) {
    if (auto shared = GameManager::mLoadingDialog) {
      GameManager::mLoadingDialog.reset();
      shared->FinishedLoading("");
    }
    if (DialogLoading* loading =
            gm->CreateLoadingDialog(CustomData{""}, Key("_DIALOG_SAVING"), nullptr)) {
      loading->SetActiveButton(false);
      GameManager::mLoadingDialog = loading;
    }
  }
  auto done = Guard(std::function<void(bool)>([this](bool status) { OnUploadCompleted(status); }));
  AccountManager* account = AccountManager::instance();
  if (!account) return done(false);
  account->UploadLocalSave(mCurSlotIndex, done);
}

void UploadDataGameFlow::OnUploadCompleted(bool status) {
  // Cleared only once the offline save reached the cloud: a failed upload is offered again.
  if (status) AccountManager::SetHasLocalSaveForReconnect(false);
  if (auto shared = GameManager::mLoadingDialog) {
    GameManager::mLoadingDialog.reset();
    shared->FinishedLoading("");
  }
  OnCompleteFlow(status);
}

}  // namespace tw
