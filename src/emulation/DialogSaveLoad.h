// The dialog in which the player picks a save slot: the game's three slots, in save, load or
// offline-save upload mode (the custom data "save", "load" or "uploadLocalSave"). It runs the
// mode's flow, keeps the slot dates fresh while saves land, and covers itself with a waiting
// dialog while the account manager syncs the slots with the cloud. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "emulation/DataGameFlow.h"
#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw {

namespace engine {
class Object;
}  // namespace engine
class ButtonSaveSlot;
class DialogLoading;

class DialogSaveLoad : public BaseGameDialog {
 public:
  static constexpr float kSyncTimeout = 15;

  engine::Ref<engine::Object> mGroupSave;
  // Text labels: the objects that hold the texts.
  engine::Ref<engine::Object> mTitle;
  engine::Ref<engine::Object> mMessage;
  engine::Ref<engine::Object> mCloudModeOn;
  engine::Ref<engine::Object> multiLanguageROMInfo;
  TextCallback onSaveCompleted;
  TextCallback onLoadingAdCanceled;
  engine::Ref<DialogLoading> mDialogSyncing;
  std::vector<engine::Ref<ButtonSaveSlot>> mListButton;
  bool mIsSaveMode = false;
  bool mIsUploadLocalSave = false;
  bool mIsOnDisable = false;
  std::unique_ptr<DataGameFlow> dataGameFlow;

  DialogSaveLoad();
  ~DialogSaveLoad() override;

  void OnLoaded(const CustomData& data) override;
  void OnSlotButtonPressed(int slotIndex);
  void OnButtonCloseClicked();
  void OnClickCloudMode();
  void OnMultiLanguageInfoButtonPressed();
  void _RefreshSlots();
  void UpdateButtonStatus(int slotIndex);
  void _RefreshTime();
  void _OnSaveCompleted(bool status);
  void _OnUploadCompleted(bool status);
  void _OnSaveSyncSuccess();
  void _OnSaveSyncFail(AccountManager::ESaveSyncingError error);
  void _OnClickSyncAgain(const std::string& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdateDialog() override;

 private:
  void ShowCloudMode();
  void OpenSyncingDialog();
  void CloseSyncingDialog();
  void OnContinueWithoutSync(const std::string& data);
};

// A dialog type with nothing beyond the dialog base; nothing opens it.
class DialogSaveConflict : public BaseGameDialog {};

}  // namespace tw
