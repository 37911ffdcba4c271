/*
 * Keeps a waiting room that moves between waiting and retry, with OnLoaded as the entry to both.
 * Callers set state first and then call OnLoaded again, either with a message key for retry or
 * with empty data to wait. OnUpdateDialog runs the countdown, and OnMultiEvent reacts to the
 * session. A retry asks the lobby for a new room, connects, logs in and comes back to waiting.
 * playing_ records that play has begun, so that OnClose leaves the session alone.
 */
#include "netplay/dialogs/DialogQuickJoinRoom.h"

#include "backend/CindralSDK.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogText.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/dialogs/DialogWaitingMult.h"
#include "netplay/dialogs/LobbyCommon.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

using lobby::Key;
using lobby::Show;

EventDelegate DialogQuickJoinRoom::Listener() {
  return Delegate(this, &DialogQuickJoinRoom::OnMultiEvent);
}

void DialogQuickJoinRoom::Unbind() {
  if (auto* manager = MultiplayerManager::Instance()) manager->removeListener(Listener());
}

void DialogQuickJoinRoom::ShowLoading(bool shown) { Show(ObLoading, shown); }

void DialogQuickJoinRoom::OnLoaded(const CustomData& data) {
  BaseGameDialog::OnLoaded(data);
  const std::string text = data.value_or("");
  // This prefix takes priority over the current state. It is 11 characters long, so
  // "OnlineHost:AB12" leaves the room code "AB12".
  if (text.find("OnlineHost:") != std::string::npos) {
    Show(btnRetry, false);
    roomcode = text.substr(text.find("OnlineHost:") + 11);
    return StartWaiting();
  }
  if (state == DIALOGSTATE::RETRY) {
    // In the retry state the data is the key of the message to show, not a room code.
    formatWaitingClient = Key(text);
    ShowText(txtContent.get(), formatWaitingClient);
    ShowText(txtbtnNegative.get(), Key("_DIALOG_BUTTON_QUIT"));
    // A running countdown would overwrite the message on the next update.
    enableTimeOut = false;
    Show(btnRetry, true);
    return;
  }
  // Reached with empty data after a retry has logged in; roomcode was stored before the call.
  Show(btnRetry, false);
  StartWaiting();
}

void DialogQuickJoinRoom::StartWaiting() {
  startTime = DialogWaitingMult::NowTicks();
  timeSpent = 0;
  // The text is formatted in two passes. This one fills {1} with the code and replaces {0} by
  // itself, so that later passes can put in the seconds: "(-{0}s)" becomes "(-30s)", then
  // "(-29s)". PlainCode keeps markup and braces in the code out of the format.
  formatWaitingClient =
      FormatComposite(Key("_DIALOG_WAITING_MULTI_CONTENT_QUICKJOIN_1") +
                          "<color=#3FA3F7FF>(-{0}s)</color>\n<size=52></size>" + Key("_ROOM_ID") +
                          "\n <size=52><color=#FFE400FF>{1}</color></size>",
                      {"{0}", lobby::PlainCode(roomcode)});
  lobby::ShowRich(txtContent.get(),
                  FormatComposite(formatWaitingClient, {std::to_string(MaxTimeWaiting)}));
  ShowText(txtbtnNegative.get(), Key("_DIALOG_BUTTON_CANCEL"));
  if (auto* manager = MultiplayerManager::Instance())
    manager->addListeners(Listener(), ListenerSet::ConnectionAndStatus);
  enableTimeOut = true;
  state = DIALOGSTATE::WAITING_PLAYER;
}

void DialogQuickJoinRoom::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  if (!enableTimeOut) return;
  // Ticks are 100 nanoseconds, so 10,000,000 make a second, and the division rounds down. With a
  // limit of 30, 29.9 seconds count as 29 and show 1; at 30 the wait ends.
  const int64_t elapsed = (DialogWaitingMult::NowTicks() - startTime) / 10'000'000;
  timeSpent = elapsed;
  if (elapsed < MaxTimeWaiting) {
    lobby::ShowRich(txtContent.get(), FormatComposite(formatWaitingClient,
                                                      {std::to_string(MaxTimeWaiting - elapsed)}));
    return;
  }
  enableTimeOut = false;
  // The state must be RETRY before OnLoaded, or the message key would start a new wait. The
  // listener goes before the disconnect, so events raised by it do not come back here.
  state = DIALOGSTATE::RETRY;
  Unbind();
  if (auto* manager = MultiplayerManager::Instance()) manager->Disconnect(false);
  OnLoaded(CustomData{"_DIALOG_WAITING_MULTI_CONTENT_QUICKJOIN_2"});
  ShowLoading(false);
}

void DialogQuickJoinRoom::OnQuitClick() { OnCloseClicked(std::string()); }

void DialogQuickJoinRoom::OnClose(const std::string& data) {
  // Once play has started, the session belongs to the game and must outlive this dialog.
  if (!playing_) {
    Unbind();
    if (auto* manager = MultiplayerManager::Instance()) manager->Disconnect(false);
  }
  BaseGameDialog::OnClose(data);
}

void DialogQuickJoinRoom::OnRetryClick() {
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  ShowLoading(true);
  sdk->CreateMachineRequest(
      GameConfigs::GameCode, lobby::GameVersionText(),
      engine::BindFn<void(LoobyDataResult)>(this,
                                            [this](const LoobyDataResult& r) { OnRoomCreated(r); }),
      engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t, const std::string& message) {
        lobby::ShowConnectionNotice(message);
        ShowLoading(false);
      }));
}

void DialogQuickJoinRoom::OnRoomCreated(const LoobyDataResult& result) {
  lobby::ConnectToMachine(*this, Listener(), ListenerSet::ConnectionAndLogin, result);
}

void DialogQuickJoinRoom::OnMultiEvent(MultiEvent e, const EventData& data) {
  auto* manager = MultiplayerManager::Instance();
  if (!manager) return;
  switch (e) {
    case MultiEvent::CONNECTION_SUCCESS:
      manager->sendLogin(GameConfigs::GameCode, GameConfigs::GameClientVersion);
      return;
    case MultiEvent::CONNECTION_FAILED:
      // As with the timeout, the state is set and the listener removed before the reload that
      // shows the retry button.
      state = DIALOGSTATE::RETRY;
      Unbind();
      OnLoaded(CustomData{"_MESSAGE_CONNECTION_FAILED"});
      ShowLoading(false);
      return;
    case MultiEvent::CONNECTION_LOST:
      state = DIALOGSTATE::RETRY;
      Unbind();
      manager->Disconnect(false);
      OnLoaded(CustomData{"_DIALOG_WAITING_MULTI_CONTENT_QUICKJOIN_2"});
      ShowLoading(false);
      return;
    case MultiEvent::LOGIN_SUCCESS: {
      ShowLoading(false);
      state = DIALOGSTATE::WAITING_PLAYER;
      // The login used a different set of events; StartWaiting registers the listener again with
      // the set for waiting.
      Unbind();
      // With another payload type the earlier room code is kept.
      if (const auto* login = std::any_cast<msg_system::LoginResponse>(&data))
        roomcode = login->accessCode;
      OnLoaded(CustomData{""});
      return;
    }
    case MultiEvent::LOGIN_FAILED: {
      ShowLoading(false);
      state = DIALOGSTATE::RETRY;
      Unbind();
      const auto* cause = std::any_cast<std::string>(&data);
      // The server's text shows as it came, never as markup.
      OnLoaded(CustomData{cause ? *cause : "_MESSAGE_MULTI_SERVER_ERROR"});
      if (cause && txtContent)
        if (auto* t = txtContent->Get<engine::Text>()) t->SetPlainText(Key(*cause));
      return;
    }
    case MultiEvent::STATUS_CHANGED: {
      if (!lobby::MachineReady(data)) return;
      Unbind();
      // Set before StartPlay, so that a close caused by starting the game does not disconnect.
      playing_ = true;
      enableTimeOut = false;
      lobby::StartPlay(GameManager::PlayingMode::Multiplayer_Online);
      return;
    }
    default:
      return;
  }
}

}  // namespace tw
