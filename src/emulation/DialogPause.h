// The in-game pause menu: resume, leave to the main menu, save and options (share and rewards
// are in the template, rewards hidden). It hides the save button in two-player play, shows the
// options hint of the tutorial the first time it opens, and compacts its grid on short screens.
// The play scene has paused the session before it opens the menu and listens to its events.
// Main thread only.
#pragma once

#include <string>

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

  void OnResumeClicked();
  void OnMainClicked();
  void OnSaveClicked();
  void OnOptionsClicked();
  void OnShareClicked();
  void OnRewardButtonClicked();
  void CloseDialog();
  // The save dialog offered when syncing the save failed; it reports to the play scene.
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
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowBanner();
  void OnTutorialOptionComplete();
  void OnTutorialRewardsComplete();

  bool allowShowAds = true;
  bool compacted_ = false;
  bool started_ = false;
};

}  // namespace tw
