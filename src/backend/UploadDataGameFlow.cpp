#include "backend/UploadDataGameFlow.h"

#include "backend/AccountManager.h"
#include "emulation/GameSave.h"
#include "frame/CompositeFormat.h"
#include "frame/Dialog2Buttons.h"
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
  if (!store || !store->IsExist(FileSlot())) {
    uploadGameFlow = UploadGameFlow::UPLOAD;
    return;
  }
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  std::weak_ptr<bool> alive = alive_;
  auto confirmed = [this, alive](const std::string&) {
    if (alive.lock()) uploadGameFlow = UploadGameFlow::UPLOAD;
  };
  const std::string data = R"({"slot":")" + std::to_string(mCurSlotIndex) + R"("})";
  Dialog2Buttons* question =
      gm->CreateYesNoDialog(CustomData{data}, Key("_DIALOG_TITLE_SAVE_CONFIRMATION"),
                            FormatComposite(Key("_DIALOG_CONTENT_SAVE_CONFIRMATION"),
                                            {std::to_string(mCurSlotIndex + 1)}),
                            Key("_DIALOG_BUTTON_SAVE"), Key("_DIALOG_BUTTON_CANCEL"), confirmed,
                            nullptr, true, false, nullptr);
  if (question) question->forceCloseAllDialogsWhenClose = false;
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
  std::weak_ptr<bool> alive = alive_;
  auto done = [this, alive](bool status) {
    if (alive.lock()) OnUploadCompleted(status);
  };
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
