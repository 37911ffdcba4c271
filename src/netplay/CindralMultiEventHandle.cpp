/*
 * Maps session events to what the play scene shows, with currentState_ linking the parts.
 * Connection and interruption events enter through two handlers; where the state changes, it is
 * set before a dialog is touched. The dialogs' buttons come back through OnBacktoMainMenu and
 * OnRetryConnection, while the scene reports its own menu and focus changes to SendRequest.
 * CatchUp derives an event from the present session and feeds it into the same two handlers.
 */
#include "netplay/CindralMultiEventHandle.h"

#include "emulation/PlayGameScene.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "frame/DialogConfirmation.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/SceneOpener.h"
#include "netplay/MultiplayerManager.h"
#include "platform/Log.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

using msg_system::MachineStatusCode;

void Info(const std::string& text) {
  platform::Log(platform::LogLevel::Info, CindralMultiEventHandle::LOG_TAG, text);
}

// An empty optional gives NONE; a value outside the listed ones, possible after a cast from a
// number, leaves the switch and gives UNKNOWN.
const char* StatusName(const std::optional<MachineStatusCode>& status) {
  if (!status) return "NONE";
  switch (*status) {
    case MachineStatusCode::STATE_INIT:
      return "STATE_INIT";
    case MachineStatusCode::STATE_WAITTING_PLAYER:
      return "STATE_WAITTING_PLAYER";
    case MachineStatusCode::STATE_READY:
      return "STATE_READY";
    case MachineStatusCode::STATE_RUNNING:
      return "STATE_RUNNING";
    case MachineStatusCode::STATE_PAUSEED:
      return "STATE_PAUSEED";
    case MachineStatusCode::STATE_END:
      return "STATE_END";
  }
  return "UNKNOWN";
}

const char* MenuEventName(CindralMultiEventHandle::MenuEvent event) {
  using MenuEvent = CindralMultiEventHandle::MenuEvent;
  switch (event) {
    case MenuEvent::ON_ENTER_PAUSE_MENU:
      return "ON_ENTER_PAUSE_MENU";
    case MenuEvent::ON_EXIT_PAUSE_MENU:
      return "ON_EXIT_PAUSE_MENU";
    case MenuEvent::ON_ENTER_BACKGROUND:
      return "ON_ENTER_BACKGROUND";
    case MenuEvent::ON_ENTER_FOREGROUND:
      return "ON_ENTER_FOREGROUND";
    case MenuEvent::ON_BACK_TO_MAINMENU:
      return "ON_BACK_TO_MAINMENU";
  }
  return "UNKNOWN";
}

// A confirmation whose content came from outside: shown as plain text, never as markup.
void Confirm(const std::string& title, const std::string& content, const TextCallback& action) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  DialogConfirmation* dialog = gm->CreateConfirmationDialog(CustomData{}, title, content, action,
                                                            engine::TextAnchor::UpperCenter);
  // The dialog was created with the same content, so this second write is what makes any tags in
  // it show as literal characters.
  if (dialog && dialog->txtContent)
    if (auto* text = dialog->txtContent->Get<engine::Text>()) text->SetPlainText(content);
}

}  // namespace

CindralMultiEventHandle::CindralMultiEventHandle(MultiplayerManager& manager, PlayGameScene* scene)
    : playgamescene(scene), multiplayerManager(manager) {}

// Searches only while the stored reference tests false and keeps what it finds. The result can
// still be null, so callers test it before use.
PlayGameScene* CindralMultiEventHandle::Scene() {
  if (!playgamescene && engine::Runtime::Exists())
    playgamescene = engine::Runtime::Get().scenes().FindObjectOfType<PlayGameScene>();
  return playgamescene.get();
}

bool CindralMultiEventHandle::Owner() const {
  return multiplayerManager.CloudState().owner == multiplayerManager.PlayerId();
}

void CindralMultiEventHandle::OnMultiConnectionEvent(MultiEvent event, const EventData& data) {
  Info(std::string("OnMultiConnectionEvent:") + MultiEventName(event));
  PlayGameScene* scene = Scene();
  switch (event) {
    case MultiEvent::CONNECTION_SUCCESS:
      multiplayerManager.sendLogin(GameConfigs::GameCode, GameConfigs::GameClientVersion);
      return;
    case MultiEvent::CONNECTION_FAILED:
    case MultiEvent::CONNECTION_LOST:
      // A retry that fails arrives with the state still at RETRY_FROM_DISCONECT_MENU, since only
      // STATE_READY below resets it here, so the dialog is not opened anew.
      if (currentState_ == StateEvent::RETRY_FROM_DISCONECT_MENU) return;
      currentState_ = StateEvent::RETRY_FROM_DISCONECT_MENU;
      if (!scene) return;
      scene->CloseAllDialog();
      scene->ShowWaitingDialogWithRetry(
          "", engine::Bind(this, &CindralMultiEventHandle::OnBacktoMainMenu),
          engine::Bind(this, &CindralMultiEventHandle::OnRetryConnection));
      return;
    case MultiEvent::LOGIN_FAILED: {
      if (scene) scene->CloseAllDialog();
      // The server names its cause by a string-table key, as the lobby dialogs read it; a cause
      // that is no key shows as it came.
      const std::string* cause = std::any_cast<std::string>(&data);
      // The pointer form of any_cast gives null instead of throwing when data holds another type,
      // so a missing cause ends in the fixed text.
      Confirm(Utility::MyLocalizationManager::LoadKey("_DIALOG_TITLE_CONNECTION"),
              cause && !cause->empty() ? Utility::MyLocalizationManager::LoadKey(*cause)
                                       : "Exception in server-side",
              engine::Bind(this, &CindralMultiEventHandle::OnBacktoMainMenu));
      return;
    }
    case MultiEvent::STATUS_CHANGED: {
      const auto* status = std::any_cast<msg_system::MachineStatus>(&data);
      // Other statuses have no effect. Going back to PLAYING lets a later loss, pause or leave
      // open its dialog again.
      if (!status || status->status != MachineStatusCode::STATE_READY) return;
      currentState_ = StateEvent::PLAYING;
      multiplayerManager.sendReady();
      if (scene) scene->CloseWaitingDialog("");
      return;
    }
    default:
      return;
  }
}

// For pauses and resumes, cloud.status and ownership pick the screen, not the event alone. With
// owner A and status STATE_PAUSEED, client A opens the pause menu and client B gets the waiting
// dialog, even if the event was PLAYER_RESUMED.
void CindralMultiEventHandle::OnMultiInterruptionEvent(MultiEvent event, const EventData&) {
  const bool owner = Owner();
  const auto& cloud = multiplayerManager.CloudState();
  Info(std::string("OnMultiInterruptionEvent:") + MultiEventName(event) +
       " -multiplayerManager.cloudState.status:" + StatusName(cloud.status) +
       " -Owner:" + (owner ? "True" : "False"));
  PlayGameScene* scene = Scene();
  if (!scene) return;
  const int waitSeconds = multiplayerManager.WattingSeconds();
  if (event == MultiEvent::PLAYER_LEAVE) {
    if (currentState_ == StateEvent::WAITTING_OTHER_PLAYER_DISCONECT_MENU) return;
    currentState_ = StateEvent::WAITTING_OTHER_PLAYER_DISCONECT_MENU;
    scene->CloseAllDialog();
    scene->ShowWaitingDialogWithCode(multiplayerManager.AccessKey(),
                                     engine::Bind(this, &CindralMultiEventHandle::OnBacktoMainMenu),
                                     false, true, waitSeconds);
    return;
  }
  if (event == MultiEvent::PLAYER_RESUMED && cloud.status == MachineStatusCode::STATE_RUNNING) {
    // Set before the menu closes: should closing it raise ON_EXIT_PAUSE_MENU, SendRequest no
    // longer sees PAUSE_MENU and sends no second resume.
    currentState_ = StateEvent::PLAYING;
    // Back from the background with the pause menu still open: the run goes on, so the menu
    // goes too.
    if (scene->pauseMenuOpen()) scene->CloseAllDialog();
    scene->CloseWaitingDialog("");
    return;
  }
  if (event != MultiEvent::PLAYER_PAUSED && event != MultiEvent::PLAYER_RESUMED) return;
  if (cloud.status == MachineStatusCode::STATE_PAUSEED && !owner) {
    if (currentState_ == StateEvent::WAITING_MENU) return;
    currentState_ = StateEvent::WAITING_MENU;
    scene->CloseAllDialog();
    scene->ShowWaitingDialog("", engine::Bind(this, &CindralMultiEventHandle::OnBacktoMainMenu),
                             true, waitSeconds);
  } else if (cloud.status == MachineStatusCode::STATE_PAUSEED) {
    if (currentState_ == StateEvent::PAUSE_MENU) return;
    // Set before the menu opens, so that an ON_ENTER_PAUSE_MENU raised by opening it returns early
    // in SendRequest without another pause.
    currentState_ = StateEvent::PAUSE_MENU;
    scene->CloseAllDialog();
    scene->OnSettingButtonClicked();
  } else {
    // Reached, for example, by PLAYER_PAUSED while the status is STATE_RUNNING. An empty status
    // compares unequal to STATE_PAUSEED and lands here too, shown as NONE.
    Confirm(
        "Error",
        std::string("Error with cloudState:") + StatusName(cloud.status) + " owner:" + cloud.owner,
        nullptr);
  }
}

void CindralMultiEventHandle::SendRequest(MenuEvent menuEvent) {
  Info(std::string("SendRequest:") + MenuEventName(menuEvent));
  switch (menuEvent) {
    case MenuEvent::ON_ENTER_PAUSE_MENU:
      if (currentState_ == StateEvent::PAUSE_MENU) return;
      currentState_ = StateEvent::PAUSE_MENU;
      multiplayerManager.sendPause(msg_system::PauseStatusCode::STATUS_MAINMENU);
      return;
    case MenuEvent::ON_EXIT_PAUSE_MENU:
      // Once a leave or a lost connection has replaced the state, closing the menu sends no
      // resume. The state returns to PLAYING later, when PLAYER_RESUMED comes with STATE_RUNNING.
      if (currentState_ == StateEvent::PAUSE_MENU) multiplayerManager.sendResume();
      return;
    case MenuEvent::ON_ENTER_BACKGROUND:
      multiplayerManager.sendPause(msg_system::PauseStatusCode::STATUS_INTERRUPT);
      return;
    case MenuEvent::ON_ENTER_FOREGROUND:
      multiplayerManager.sendResume();
      return;
    case MenuEvent::ON_BACK_TO_MAINMENU:
      multiplayerManager.Disconnect(false);
      return;
  }
}

// The string is unused but part of the dialogs' callback signature. The session ends even when no
// scene is found.
void CindralMultiEventHandle::OnBacktoMainMenu(const std::string&) {
  multiplayerManager.Disconnect(false);
  if (PlayGameScene* scene = Scene(); scene && scene->sceneOpener)
    scene->sceneOpener->OpenScene("MainMenu");
}

void CindralMultiEventHandle::OnRetryConnection(const std::string&) {
  multiplayerManager.Reconnect();
}

void CindralMultiEventHandle::CatchUp() {
  const auto& cloud = multiplayerManager.CloudState();
  // Tested first, because without a connection the cloud status may be out of date. A connection
  // still being set up raises nothing here, as its outcome follows as an event of its own.
  if (!multiplayerManager.IsConnected()) {
    const auto* connection = multiplayerManager.Connection();
    if (!connection || connection->state() == NetworkStatus::NONE)
      return OnMultiConnectionEvent(MultiEvent::CONNECTION_LOST, {});
    return;
  }
  // Empty data is enough, since the handlers read none for these events.
  if (cloud.status == MachineStatusCode::STATE_WAITTING_PLAYER)
    return OnMultiInterruptionEvent(MultiEvent::PLAYER_LEAVE, {});
  if (cloud.status == MachineStatusCode::STATE_PAUSEED)
    OnMultiInterruptionEvent(MultiEvent::PLAYER_PAUSED, {});
}

}  // namespace tw
