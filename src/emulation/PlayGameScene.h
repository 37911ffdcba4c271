// The root of the play scene "Game", on its root canvas: everything around the emulated picture
// that is not the emulation itself. The pause button and the rewind control, opening the pause
// menu and coming back from it, the back key, going to the background, the ways out to the main
// menu (with or without saving), the in-game options, the result of a save, and the messages for
// a session that could not start. The session driver of the same scene runs the game.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "frame/BaseGameScene.h"
#include "frame/EnumCollection.h"
#include "netplay/CindralMultiEventHandle.h"

namespace tw {

namespace engine {
class Image;
class Object;
}  // namespace engine
class CindralManager;
class ControlLayoutManager;
class DialogConfirmation;
class DialogPause;
class DialogRewind;
class SceneOpener;
class DialogWaitingMult;
struct SessionReport;

class PlayGameScene : public BaseGameScene {
 public:
  using DialogCallback = std::function<void(const std::string&)>;

  static constexpr const char* kShowFpsKey = "key_show_fps";
  static constexpr double kBackKeyLock = 0.2;
  static constexpr float kTouchControlsDelay = 0.1f;

  PlayGameScene();
  ~PlayGameScene() override;

  engine::Ref<engine::Image> btnPauseImage;
  engine::Ref<CindralManager> cindralManager;
  engine::Ref<SceneOpener> sceneOpener;
  std::string templateEmail = "DialogEmail";
  std::string templateDialogSaveLoad = "DialogSaveLoad";
  std::string templateDialog2Buttons = "Dialog2Buttons";
  std::string templateDialogPause = "DialogPause";
  std::string templateDialogSettings = "DialogSettings";
  engine::Ref<engine::Object> fpsDebugArea;
  std::vector<EnumCollection::SettingsType> _enabledSettingTypeList;
  engine::Ref<ControlLayoutManager> controlLayoutManager;
  engine::Ref<DialogRewind> dialogRewind;
  std::string templateDialogWaiting = "DialogWaitingMult";
  engine::Ref<DialogPause> dialogPause;
  engine::Ref<DialogConfirmation> dialogConfirmation;
  bool touchControlsEnabled = false;
  float timeResumeTouchControls = -1;
  bool isInterruptedByRewardVideo = false;
  bool lockAllButtons = false;

  void OnSettingButtonClicked();
  void Resume(engine::Object& sender);
  void ReturnToGame(const std::string& data);
  void ReturnToGameOnRewind(const std::string& data);
  void InterruptGame();
  void ExitToMainMenu(const std::string& data);
  void SaveAndCloseWhenCompleted();
  void Options(engine::Object& sender);
  void Save(engine::Object& sender);
  void CloseDialog(const std::string& data);
  void OnBtnBackClicK();
  void OnBtnEmailClicked();
  void SetFPSIndicatorStatus(bool enabled);
  [[nodiscard]] int GetKorvaneHighScore();
  // Set before an interruption of another component's own; resuming never shows an ad here.
  bool skipShowingAdOnResume = false;
  void OnBackButtonPressed() override;
  void OnBecomeForeground() override;
  void OnLoaded(const CustomData& data) override;

  // The save dialog's report, "True" or "False".
  void onSaveCompleted(const std::string& data);
  void OnSaveCompletedAndGoMainMenu(const std::string& data);
  void OnLoadingAdCanceled(const std::string& data);
  void CheckAndShowRateUsDialog(const std::string& data);
  void OpenFeedbackDialog(const std::string& data);
  void OnCloseFeedbackDialog();

  // --- two-player play: the waiting dialog pauses the session while it shows
  engine::Ref<DialogWaitingMult> dialogWaitingMult;
  std::unique_ptr<CindralMultiEventHandle> cindralMultiEventHandle;
  void ShowWaitingDialog(const std::string& customdata, const DialogCallback& func,
                         bool enabletimeout, int timeoutinsec);
  void ShowWaitingDialogWithCode(const std::string& roomCode, const DialogCallback& func,
                                 bool encode, bool enabletimeout, int timeoutinsec);
  void ShowWaitingDialogWithRetry(const std::string& customdata, const DialogCallback& funcQuit,
                                  const DialogCallback& funcRetry);
  void ShowWrongRomNameDialog(const std::string& customdata);
  void CloseWaitingDialog(const std::string& customdata);
  void CloseAllDialog();
  void OnQuitMultiplayer(const std::string& data);
  void ClientReconnect(const std::string& data);
  void RegisterMultiplayerOnlineEventHandleInternal();
  void UnRegisterMultiplayerOnlineEventHandleInternal();
  void SendMultiplayerOnlineEventInternal(CindralMultiEventHandle::MenuEvent menuEvent);
  enum class Waiting { None, Pause, ForGuest, LinkLost, WrongRom };
  [[nodiscard]] Waiting waiting() const { return waiting_; }
  // The pause menu is on the dialog stack.
  [[nodiscard]] bool pauseMenuOpen() const;
  [[nodiscard]] bool HasPendingNotice() const { return static_cast<bool>(pendingNotice_); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void OnUpdateDialog() override;
  void OnApplicationPause(bool paused) override;

 private:
  [[nodiscard]] CindralManager* Driver();
  [[nodiscard]] bool InMultiplayer();
  void OnPauseButtonTutorialComplete();
  void OnBannerShown();
  void OnBannerSetUp();
  [[nodiscard]] bool OnlyPauseMenuOpen() const;
  void OnSessionProblem(const SessionReport& report);
  void GoToMainMenu(const std::string& data);
  void _OnClickCancel(const std::string& data);
  void _OnClickSave(const std::string& data);
  void _OnClickResume(const std::string& data);
  void SetPauseButtonShown(bool shown);
  // Without a save dialog: saves into the resume slot and reports as the dialog would.
  // Step 2 of the show operations: the pause menu gives way to the waiting dialog.
  void ClosePauseMenuForWaiting(bool disableTouch);
  // Opens a waiting dialog with `data`; none while the scene cannot open dialogs.
  [[nodiscard]] DialogWaitingMult* OpenWaiting(const std::string& data);
  // A notice that could not be shown yet: the latest one, shown once dialogs can open.
  void ShowPendingNotice();
  std::function<void()> pendingNotice_;

  bool started_ = false;
  bool problemsShown_ = false;
  size_t problemsSeen_ = 0;
  Waiting waiting_ = Waiting::None;
};

}  // namespace tw
