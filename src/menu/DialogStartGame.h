// The start-game dialog: single play, local two-player, loading a save slot (waiting for the
// cloud saves when they are still arriving) and the hidden game-version choice. Every way into
// play it offers ends in RegionStart::StartCindral. Main thread only.
#pragma once

#include <string>

#include "backend/AccountManager.h"
#include "engine/core/Lifetime.h"
#include "frame/BaseGameDialog.h"

namespace tw::engine {
class Image;
class Object;
}  // namespace tw::engine

namespace tw {

class DialogLoading;

class DialogStartGame : public BaseGameDialog {
 public:
  std::string dialogSaveLoadTemplate = "DialogSaveLoad";
  std::string dialogMultiplayerTemplate = "DialogMultiplayer";
  std::string dialogMultiplayerTypeSelectionTemplate = "DialogMutiplayerTypeSelection";
  std::string dialogGameVersionTemplate = "DialogSelectGameVersion";
  engine::Ref<engine::Object> loadButton, multiplayButton, gameVersionButton, onlineButton;
  engine::Ref<engine::Image> gameVersionButtonIMG;
  std::string sprite_en, sprite_fr, sprite_de, sprite_es, sprite_us, sprite_eu, sprite_jp;
  engine::Ref<DialogLoading> dialogSyncing;
  bool issetnavigation = false;

  void OnSinglePlayClicked();
  void OnMultiplayPlayClicked();
  // Online two-player: the mode chooser of the netplay dialogs, when it is there.
  void OnOnlinePlayClicked();
  void OnLoadButtonClicked(const std::string& data);
  void OnLoadClicked() { OnLoadButtonClicked(""); }
  void OnGameVersionClicked() { OnGameVersionButtonClicked(""); }
  void OnCloseButton() { OnCloseClicked(std::string(BUTTON_ACTION_CLOSE)); }
  void OnGameVersionButtonClicked(const std::string& data);
  void onButtonDoneClicked(engine::Object& sender);
  void _ShowDialogLoadSave(const std::string& data);
  // The steps of a load that waits for the cloud saves to arrive.
  void _OnSaveSyncSuccess();
  void _OnSaveSyncFail(AccountManager::ESaveSyncingError error);
  void _OnClickSyncAgain(const std::string& data);

  // How long a load waits for the cloud saves before it offers to try again or go on.
  static constexpr float kSaveSyncTimeout = 15;

  void OnLoaded(const CustomData& data) override;

 protected:
  void OnUpdateDialog() override;

 private:
  void LinkNavigation();
  // Registers the wait and puts the syncing notice up in place of any earlier one.
  void WaitForSaveSync(AccountManager& account);
  void CloseSyncingDialog();
};

}  // namespace tw
