// The in-game pause menu: resume, leave to the main menu, save and options (share and rewards
// are in the template, rewards hidden). It hides the save button in two-player play, shows the
// options hint of the tutorial the first time it opens, and compacts its grid on short screens.
// The play scene has paused the session before it opens the menu and listens to its events.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "backend/AccountManager.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Signal.h"
#include "frame/BaseGameDialog.h"

namespace tw {

namespace engine {
class Object;
}
class CindralManager;
class DialogLoading;

class DialogPause : public BaseGameDialog {
 public:
  // Screens below this many pixels get the compact grid.
  static constexpr float kCompactBelow = 700;
  // How long a save waits for the cloud copies of the slots.
  static constexpr float kSyncTimeout = 15;

  engine::Ref<CindralManager> _cindralManager;
  TextCallback onMainButtonClicked;
  engine::Signal<engine::Object&> onSaveButtonClicked;
  engine::Signal<engine::Object&> onResumeButtonClicked;
  engine::Signal<engine::Object&> onShareButtonClicked;
  engine::Signal<engine::Object&> onOptionsButtonClicked;
  std::string templateDialogSave = "DialogSaveLoad";
  std::string templateDialogRewards = "DialogRewards";
  engine::Ref<engine::Object> m_Buttons;
  engine::Ref<engine::Object> obSaveGame;
  engine::Ref<engine::Object> btnOption;
  engine::Ref<engine::Object> btnRewards;
  engine::Ref<engine::Object> txtTimeOut;
  engine::Ref<DialogLoading> dialogLoading;
  // Online play: how long the menu has been open, against the relay's wait allowance.
  int64_t timeSpent = 0;
  int64_t MaxTimeWaiting = 0;
  int64_t startTime = 0;  // ticks of 100 ns
  std::string formatTimeOut;

  void OnResumeClicked();
  void OnMainClicked();
  void OnSaveClicked();
  void OnOptionsClicked();
  void OnShareClicked();
  // The try-again of the offline notice comes back here with the connection's state.
  void OnShareClicked(bool isConnected);
  void OnRewardButtonClicked();
  void CloseDialog();
  // The save waits for a running cloud sync; these are its outcomes.
  void _OnSaveSyncSuccess();
  void _OnSaveSyncFail(AccountManager::ESaveSyncingError error);
  void _OnClickTryAgainSync(const std::string& data);
  // The save dialog offered when the player stops waiting for the sync; it reports to nobody.
  void _ShowDialogSave(const std::string& data);
  [[nodiscard]] bool AllowShowAds() const { return allowShowAds; }
  // Setting it to true also shows the banner.
  void SetAllowShowAds(bool value);
  void OnOpen(const CustomData& data) override;

  [[nodiscard]] bool compacted() const { return compacted_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowBanner();
  void OnTutorialOptionComplete();
  void OnTutorialRewardsComplete();
  // Shrinks the grid for short screens and moves it down.
  void Compact();
  // Save only in single play; the rewards button never shows.
  void ShowButtonsForMode();
  [[nodiscard]] static int64_t NowTicks();

  bool allowShowAds = true;
  bool compacted_ = false;
  bool started_ = false;
  bool online_ = false;
};

}  // namespace tw
