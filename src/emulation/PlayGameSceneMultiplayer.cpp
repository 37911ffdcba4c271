// PlayGameScene: two-player play. The waiting dialog's states, the two quit paths, the
// reconnect, and the online event handler's registration.
#include <nlohmann/json.hpp>

#include "emulation/CindralManager.h"
#include "emulation/DialogPause.h"
#include "emulation/PlayGameScene.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "frame/DialogOpener.h"
#include "frame/GameManager.h"
#include "frame/SceneOpener.h"
#include "input/ControlLayoutManager.h"
#include "input/GameInputController.h"
#include "input/TouchControls.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/dialogs/DialogWaitingMult.h"

namespace tw {

namespace {

// Flags go into the dialog data as the strings "True" and "False", not as JSON booleans.
const char* Flag(bool value) { return value ? "True" : "False"; }

// The custom data of the waiting dialog, written by a JSON writer so that a code cannot break
// out of its string.
std::string PauseData(bool enabletimeout, int timeoutinsec) {
  // ordered_json keeps the keys in the order they are added. PauseData(true, 30) gives
  // {"state":"Pause","enabletimeout":"True","timeout":30}.
  nlohmann::ordered_json j;
  j["state"] = "Pause";
  j["enabletimeout"] = Flag(enabletimeout);
  j["timeout"] = timeoutinsec;
  return j.dump();
}

std::string WaitingData(const std::string& code, bool encode, bool enabletimeout,
                        int timeoutinsec) {
  nlohmann::ordered_json j;
  j["state"] = "Waiting";
  j["room-code"] = code;
  j["encode"] = Flag(encode);
  j["enabletimeout"] = Flag(enabletimeout);
  j["timeout"] = timeoutinsec;
  return j.dump();
}

// None stands in when there is no game manager, so comparisons with the two multiplayer modes
// simply fail.
GameManager::PlayingMode Mode() {
  auto* gm = GameManager::instance();
  return gm ? gm->ModePlay() : GameManager::PlayingMode::None;
}

}  // namespace

PlayGameScene::PlayGameScene() = default;

bool PlayGameScene::pauseMenuOpen() const { return dialogPause && dialogPause->IsOpen(); }
PlayGameScene::~PlayGameScene() = default;

// Does nothing unless the pause menu is open or the session is paused. When the session is paused
// without the menu, only the touch flag can change. The menu is left through its own resume click
// rather than closed directly.
void PlayGameScene::ClosePauseMenuForWaiting(bool disableTouch) {
  CindralManager* driver = Driver();
  if (!pauseMenuOpen() && !(driver && driver->IsPauseGame())) return;
  if (disableTouch) touchControlsEnabled = false;
  if (pauseMenuOpen()) dialogPause->OnResumeClicked();
}

// Null when the scene is not loaded, no opener exists, or the opened dialog is not a
// DialogWaitingMult. In those cases dialogWaitingMult keeps its old value and the session is not
// paused here. The show methods answer null by storing themselves as the pending notice.
DialogWaitingMult* PlayGameScene::OpenWaiting(const std::string& data) {
  if (!isLoaded) return nullptr;
  GameManager* gm = GameManager::instance();
  DialogOpener* opener = gm ? gm->DIALOG_OPENER() : nullptr;
  if (!opener) return nullptr;
  auto* dialog =
      dynamic_cast<DialogWaitingMult*>(opener->OpenDialog(templateDialogWaiting, CustomData{data}));
  if (!dialog) return nullptr;
  dialogWaitingMult = dialog;
  // Pausing comes after the dialog is known to exist, so a failed opening does not leave the
  // session halted with nothing on screen to end it.
  if (CindralManager* driver = Driver()) driver->PauseGame();
  return dialog;
}

void PlayGameScene::ShowPendingNotice() {
  if (!pendingNotice_ || !isLoaded) return;
  // The notice is moved out before it runs because it may store itself again. Calling it in place
  // would overwrite the closure while it executes, and clearing the member afterwards would lose
  // the new one.
  auto notice = std::exchange(pendingNotice_, nullptr);
  notice();  // keeps itself again when it still cannot show
}

// Opens a new dialog each time, whereas the other three show methods first try to switch one that
// is already open. customdata is not shown; it is only handed on to the retry.
void PlayGameScene::ShowWaitingDialog(const std::string& customdata, const DialogCallback& func,
                                      bool enabletimeout, int timeoutinsec) {
  ClosePauseMenuForWaiting(false);
  touchControlsEnabled = TouchControls::Enabled();
  DialogWaitingMult* dialog = OpenWaiting(PauseData(enabletimeout, timeoutinsec));
  if (!dialog) {
    // Everything is captured by value, since the reference parameters may be gone by the time the
    // notice runs. Assigning here replaces an earlier notice, so just the latest survives.
    pendingNotice_ = [this, customdata, func, enabletimeout, timeoutinsec] {
      ShowWaitingDialog(customdata, func, enabletimeout, timeoutinsec);
    };
    return;
  }
  waiting_ = Waiting::Pause;
  // An empty func falls back to the normal quit, so the quit button has a handler either way.
  dialog->OnQuitClickCB = func ? func : engine::Bind(this, &PlayGameScene::OnQuitMultiplayer);
}

void PlayGameScene::ShowWaitingDialogWithCode(const std::string& roomCode,
                                              const DialogCallback& func, bool encode,
                                              bool enabletimeout, int timeoutinsec) {
  ClosePauseMenuForWaiting(true);
  DialogWaitingMult* dialog = dialogWaitingMult.get();
  // A waiting dialog already on screen changes state in place. This path does not call PauseGame
  // again; the pause made when the dialog was opened is relied on. Otherwise the condition below
  // opens a new dialog and assigns it in one step.
  if (dialog && dialog->IsOpen()) {
    dialog->ChangetoWaitingDialog(roomCode, encode, enabletimeout, timeoutinsec);
  } else if (!(dialog = OpenWaiting(WaitingData(roomCode, encode, enabletimeout, timeoutinsec)))) {
    pendingNotice_ = [this, roomCode, func, encode, enabletimeout, timeoutinsec] {
      ShowWaitingDialogWithCode(roomCode, func, encode, enabletimeout, timeoutinsec);
    };
    return;
  }
  waiting_ = Waiting::ForGuest;
  dialog->OnQuitServerClickCB = func ? func : engine::Bind(this, &PlayGameScene::OnQuitMultiplayer);
}

void PlayGameScene::ShowWaitingDialogWithRetry(const std::string& customdata,
                                               const DialogCallback& funcQuit,
                                               const DialogCallback& funcRetry) {
  ClosePauseMenuForWaiting(true);
  DialogWaitingMult* dialog = dialogWaitingMult.get();
  if (dialog && dialog->IsOpen()) {
    dialog->CurrentStateDialog(DialogWaitingMult::DIALOGWAITINSTATE::INTERRUPT);
    dialog->OnRetryClickCB = engine::Bind(this, &PlayGameScene::ClientReconnect);
    dialog->OnQuitServerClickCB = engine::Bind(this, &PlayGameScene::OnQuitMultiplayer);
  } else if ((dialog = OpenWaiting(R"({"state":"Interrupt"})"))) {
    dialog->OnRetryClickCB =
        funcRetry ? funcRetry : engine::Bind(this, &PlayGameScene::ClientReconnect);
    dialog->OnQuitServerClickCB =
        funcQuit ? funcQuit : engine::Bind(this, &PlayGameScene::OnQuitMultiplayer);
  } else {
    pendingNotice_ = [this, customdata, funcQuit, funcRetry] {
      ShowWaitingDialogWithRetry(customdata, funcQuit, funcRetry);
    };
    return;
  }
  // Reached only once the dialog shows the state. When the notice was put off instead, waiting_
  // still holds its previous value.
  waiting_ = Waiting::LinkLost;
}

void PlayGameScene::ShowWrongRomNameDialog(const std::string& customdata) {
  ClosePauseMenuForWaiting(true);
  DialogWaitingMult* dialog = dialogWaitingMult.get();
  if (dialog && dialog->IsOpen()) {
    dialog->CurrentStateDialog(DialogWaitingMult::DIALOGWAITINSTATE::WRONGROM);
  } else if (!(dialog = OpenWaiting(R"({"state":"WrongRom"})"))) {
    pendingNotice_ = [this, customdata] { ShowWrongRomNameDialog(customdata); };
    return;
  }
  waiting_ = Waiting::WrongRom;
  // This state quits through OnQuitClickCB, as the pause state does; the guest and lost-link
  // states use OnQuitServerClickCB.
  dialog->OnQuitClickCB = engine::Bind(this, &PlayGameScene::OnQuitMultiplayer);
}

void PlayGameScene::CloseWaitingDialog(const std::string&) {
  // The end of a wait that has not shown yet cancels it.
  pendingNotice_ = nullptr;
  DialogWaitingMult* dialog = dialogWaitingMult.get();
  // With no open dialog there is nothing to undo, so a repeated call ends here without touching
  // the controls or the session.
  if (!dialog || !dialog->IsOpen()) return;
  dialog->FinishWaiting();
  // Dropping the reference now makes the CloseAllDialog call below skip its own waiting-dialog
  // branch, so FinishWaiting is not called twice.
  dialogWaitingMult = nullptr;
  waiting_ = Waiting::None;
  timeResumeTouchControls = kTouchControlsDelay;
  touchControlsEnabled = true;
  if (auto* input = GameInputController::instance()) input->isEnableUpdate = true;
  if (!dialogs().empty()) {
    // The qualifier is needed: this class's CloseAllDialog() hides the base method of that name.
    // The base call closes the scene's dialogs, then the local one resumes the session if it is
    // still paused.
    BaseGameScene::CloseAllDialog("true");
    CloseAllDialog();
  }
  if (controlLayoutManager) controlLayoutManager->ApplyControllerLayout();
  ReturnToGame("");
}

// The two halves are independent. The pause menu is closed and the session resumed only if the
// driver reports a pause; an open waiting dialog is finished in either case.
void PlayGameScene::CloseAllDialog() {
  CindralManager* driver = Driver();
  if (driver && driver->IsPauseGame()) {
    if (dialogPause) dialogPause->CloseDialog();
    driver->ResumeGame();
  }
  if (DialogWaitingMult* dialog = dialogWaitingMult.get(); dialog && dialog->IsOpen()) {
    dialog->FinishWaiting();
    dialogWaitingMult = nullptr;
    waiting_ = Waiting::None;
  }
}

// The quit is announced before the scene changes: through the driver in local play, otherwise
// through the online handler if one exists. The main menu is requested even when neither could
// send anything.
void PlayGameScene::OnQuitMultiplayer(const std::string&) {
  if (Mode() == GameManager::PlayingMode::Multiplayer_Local) {
    if (CindralManager* driver = Driver()) driver->SendQuitMessage();
  } else if (cindralMultiEventHandle) {
    cindralMultiEventHandle->SendRequest(CindralMultiEventHandle::MenuEvent::ON_BACK_TO_MAINMENU);
  }
  if (dialogPause) dialogPause->SetAllowShowAds(false);
  if (sceneOpener) sceneOpener->OpenScene("MainMenu");
}

void PlayGameScene::ClientReconnect(const std::string&) {
  if (CindralManager* driver = Driver()) driver->ClientReconnect();
}

// The handler is created first, then listens, then catches up. The delegates name it by address,
// so call the unregister method before registering again: the assignment would otherwise free the
// old handler while its delegates are still listed.
void PlayGameScene::RegisterMultiplayerOnlineEventHandleInternal() {
  if (Mode() != GameManager::PlayingMode::Multiplayer_Online) return;
  MultiplayerManager* manager = MultiplayerManager::Instance();
  if (!manager) return;
  cindralMultiEventHandle = std::make_unique<CindralMultiEventHandle>(*manager, this);
  CindralMultiEventHandle& handle = *cindralMultiEventHandle;
  manager->addListeners(Delegate(&handle, &CindralMultiEventHandle::OnMultiConnectionEvent),
                        ListenerSet::ConnectionAndStatus);
  manager->addListeners(Delegate(&handle, &CindralMultiEventHandle::OnMultiInterruptionEvent),
                        ListenerSet::Interruptions);
  // What happened before the handler listened is not lost.
  handle.CatchUp();
}

void PlayGameScene::UnRegisterMultiplayerOnlineEventHandleInternal() {
  if (!cindralMultiEventHandle) return;
  // Removal rebuilds the same object and method pairs that were added, so both lists must be
  // changed together. It has to come before the reset, while the address is still valid. If the
  // manager is already gone, only the handler is freed.
  if (MultiplayerManager* manager = MultiplayerManager::Instance()) {
    CindralMultiEventHandle& handle = *cindralMultiEventHandle;
    manager->removeListener(Delegate(&handle, &CindralMultiEventHandle::OnMultiConnectionEvent));
    manager->removeListener(Delegate(&handle, &CindralMultiEventHandle::OnMultiInterruptionEvent));
  }
  cindralMultiEventHandle.reset();
}

// Without a registered handler the event is dropped, so callers need not check the mode first.
void PlayGameScene::SendMultiplayerOnlineEventInternal(
    CindralMultiEventHandle::MenuEvent menuEvent) {
  if (cindralMultiEventHandle) cindralMultiEventHandle->SendRequest(menuEvent);
}

}  // namespace tw
