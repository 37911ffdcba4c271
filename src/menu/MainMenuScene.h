// The scene "MainMenu", the hub of the app: its start-up sequence (forced update, banner, the
// returning player's sign-in, the offline notice, push topics), the back key and the exit prompt,
// the news poll, the cloud-save transfer prompt and the shared button lock against double taps.
// Beside it: the safe-area layout of the right-hand panel, the receiver of the intro animation's
// events and the localized logo. Main thread only.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "frame/BaseGameScene.h"

namespace tw {

class CanvasSafeArea;
class CrossPromoPane;
class MyImageLoader;
class RegionControlsAndLeaders;
class RegionNewsAndCredits;
class RegionSettings;
class RegionStart;
class RegionSubscription;
class SceneOpener;
class SlideShowController;

class MainMenuScene : public BaseGameScene {
 public:
  static constexpr double kNewsPollSeconds = 120;
  static constexpr double kLockRelease = 0.2;

  engine::Ref<RegionSettings> _regionSettings;
  engine::Ref<RegionControlsAndLeaders> _regionControlsAndLeaders;
  engine::Ref<RegionNewsAndCredits> _regionNewsAndCredits;
  engine::Ref<RegionSubscription> _regionSubscription;
  engine::Ref<RegionStart> _regionStart;
  std::string emailTemplate = "DialogContact";
  std::string saveLoadTemplate = "DialogSaveLoad";
  engine::Ref<SceneOpener> sceneOpener;
  engine::Ref<engine::Object> goBackButtonOnScene;
  engine::Ref<CrossPromoPane> _crossPromoPane;
  engine::Ref<CanvasSafeArea> _canvasSafeArea;
  bool isLastSocialAvailable = false;
  double timeUpdateAlert = 0;

  [[nodiscard]] bool lockAllButtons() const { return _lockAllButtons; }
  void SetLockAllButtons(bool lock) { _lockAllButtons = lock; }
  [[nodiscard]] RegionStart* regionStart() const { return _regionStart.get(); }
  [[nodiscard]] SceneOpener* gSceneOpener() const { return sceneOpener.get(); }
  [[nodiscard]] int marginRight() const;

  void RunStartUp();
  void PerFrameUpdate();
  void OnBackButtonPressed() override;
  void OnBecomeForeground() override;
  void OnBecomeBackground() override;

  void ChangeRomLanguage(const std::string& romCode);
  void SetUpBannerAds();
  void OnOrientationChange();
  void ShowNativeBanner() {}
  void HideNativeBanner();
  void RefreshAlert();
  void OpenContact();
  void OnCloseFeedbackDialog();

  void OnBtnSettingsClicked();
  void OnBtnSocialClicked();
  void OnBtnNewsClicked();
  void OnBtnEmailClicked();
  void OnBtnStartClicked();
  void OnBtnSignUpPressed(const std::string& data);
  void OnBtnSignUpClicked() { OnBtnSignUpPressed(""); }
  void onClickSyncSave(const std::string& data);
  void onClickExit(const std::string& data);
  void checkCallbackFromGameCenter();
  void ShowBootOfflineNotice(bool online);

  // Set once the menu hands over to play: answers that arrive later are dropped.
  [[nodiscard]] bool left() const { return left_; }
  void Leave() { left_ = true; }

  engine::Task InitialiseAds();
  engine::Task WaitThenSignInKorvane();
  engine::Task WaitThenLoadAllAds();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnUpdateDialog() override { PerFrameUpdate(); }
  void OnApplicationPause(bool paused) override;

 private:
  // The cross-promotion strip has come to an end: loaded, hidden or absent.
  [[nodiscard]] bool StripSettled() const;
  // This menu is the current scene and has not handed over to play.
  [[nodiscard]] bool Live() const;
  void CycleRomLanguage();
  void PromptCloudSaveTransfer();
  void SmallScreenLayout();
  // Screen pixels per layout unit of the menu's canvas.
  [[nodiscard]] float CanvasScaleFactor() const;
  void signInCallback(bool success);
  void ReleaseLockLater();
  void SetButtonsEnabled(bool enabled);

  bool _lockAllButtons = false;
  bool left_ = false;
};

// Sizes the right-hand panel around a display cut-out and gives the banner its right margin.
class CanvasSafeArea : public engine::Component {
 public:
  static constexpr int kDefaultMargin = 280;
  enum class Orientation { Portrait, LandscapeLeft, LandscapeRight };

  engine::Ref<engine::Object> _panelRight;
  engine::Ref<engine::Object> _panelLeft;
  engine::Ref<MainMenuScene> _mainMenu;
  int lastOrientation = -1;

  [[nodiscard]] int marginRight() const { return _marginRight; }
  // Lays the panels out for a screen of `screen` with the safe area `safe` (both in canvas
  // units) in `orientation`.
  void ApplySafeArea(engine::Vec2 screen, engine::Vec2 safe, Orientation orientation);

 protected:
  void Start() override;
  void Update() override;

 private:
  int _marginRight = kDefaultMargin;
};

// Receives the events of the menu's intro animation.
class MainMenuAnimator : public engine::Component {
 public:
  engine::Ref<MainMenuScene> _mainMenu;
  engine::Ref<SlideShowController> _slideShow;
  engine::AudioClip _flySfx, _stMapSfx, _hoodUpSfx;

  void PlayFlySfx() { Play(_flySfx); }
  void PlayStMapSfx() { Play(_stMapSfx); }
  void PlayHoodUpSfx() { Play(_hoodUpSfx); }
  void PlayMusic() {}
  void EnableSlideShow();

 private:
  void Play(const engine::AudioClip& clip);
};

// Reloads the localized logo image when it starts.
class MainMenuLogoLocalizer : public engine::Component {
 public:
  engine::Ref<MyImageLoader> mainMenuLogo;

 protected:
  void Start() override;
};

}  // namespace tw
