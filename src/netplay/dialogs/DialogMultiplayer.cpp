/*
 * Turns button presses into dialog openings or lobby requests, depending on the mode that OnOpen
 * stores. An online create or quick join sends a request to CindralSDK, and the reply goes through
 * lobby::ConnectToMachine, which registers Listener() and hands the result to MultiplayerManager.
 * The manager's events then arrive in OnMultiEvent: a connection triggers the login, and a login
 * opens the next dialog. IsQuickJoin carries the choice of that dialog across these asynchronous
 * steps. A local host skips the lobby and calls the core library directly.
 */
#include "netplay/dialogs/DialogMultiplayer.h"

#include "backend/CindralSDK.h"
#include "emulation/CoreLibrary.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/DialogOpener.h"
#include "frame/DialogText.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/dialogs/LobbyCommon.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

using lobby::Key;
using lobby::Show;

void Info(const std::string& text) { platform::Log(platform::LogLevel::Info, "multi", text); }

}  // namespace

EventDelegate DialogMultiplayer::Listener() {
  // Adding, testing and removing each build a fresh delegate, so they rely on two delegates made
  // from the same object and method being treated as the same listener.
  return Delegate(this, &DialogMultiplayer::OnMultiEvent);
}

void DialogMultiplayer::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  // Data that does not equal "ONLINE" selects LOCAL, so NONE is just the value held before the
  // first open.
  multiplayerType =
      Equals(data, "ONLINE") ? DialogMultiplayerType::ONLINE : DialogMultiplayerType::LOCAL;
  Show(QuickButton, multiplayerType == DialogMultiplayerType::ONLINE);
  Restyle();
}

void DialogMultiplayer::OnEnable() {
  BaseGameDialog::OnEnable();
  // The mode is kept in a member, so the look can be applied again here without the open data.
  // Before the first OnOpen it is still NONE, which hides quick join and picks the local designs.
  Show(QuickButton, multiplayerType == DialogMultiplayerType::ONLINE);
  Restyle();
}

void DialogMultiplayer::Restyle() {
  const auto& designs = multiplayerType == DialogMultiplayerType::ONLINE
                            ? OnlineMultiplayerButtonDesignList
                            : LocalMultiplayerButtonDesignList;
  for (const ButtonDesign& d : designs) {
    // A design is tied to its button by name. An unknown name, or a button that is not set, gives
    // null and the design is skipped.
    engine::Object* owner = d.BtnName == "BtnQuick"    ? QuickButton.get()
                            : d.BtnName == "BtnCreate" ? CreateButton.get()
                            : d.BtnName == "BtnJoin"   ? JoinButton.get()
                                                       : nullptr;
    if (!owner) continue;
    // The reference may be the named button itself or a parent that holds it, so both are tried.
    engine::Object* target = owner->name() == d.BtnName ? owner : owner->Find(d.BtnName);
    if (!target) continue;
    if (!d.Background.empty())
      if (auto* image = target->Get<engine::Image>()) image->SetSprite(d.Background);
    if (!d.Image.empty())
      if (engine::Object* icon = target->FindDeep("Icon"))
        if (auto* image = icon->Get<engine::Image>()) image->SetSprite(d.Image);
    if (engine::Object* label = target->FindDeep("Label")) ShowText(label, Key(d.Textid));
  }
}

void DialogMultiplayer::ShowLoading(bool shown) { Show(LoadingObject, shown); }

void DialogMultiplayer::OnInfoClick() {
  const char* key = multiplayerType == DialogMultiplayerType::LOCAL
                        ? "_DIALOG_WAITING_MULTI_CONTAIN_HOWTO"
                    : multiplayerType == DialogMultiplayerType::ONLINE
                        ? "_DIALOG_WAITING_MULTI_ONLINE_CONTAIN_HOWTO"
                        : nullptr;
  // With NONE there is no text to show and no dialog is opened.
  if (!key) return;
  if (auto* gm = GameManager::instance())
    (void)gm->CreateConfirmationDialog(CustomData{}, Key("_DIALOG_WAITING_MULTI_TITLE_HOWTO"),
                                       "\n" + Key(key) + "\n", nullptr,
                                       engine::TextAnchor::UpperCenter);
}

void DialogMultiplayer::OnQuickJoinClicked() {
  if (lobby::MenuLocked()) return;
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  // The loading sign stays up through request, connection and login. OnLobbyFailed or one of the
  // final events in OnMultiEvent takes it down.
  ShowLoading(true);
  sdk->QuickJoinMachineRequest(
      GameConfigs::GameCode, lobby::GameVersionText(),
      engine::BindFn<void(LoobyDataResult)>(
          this, [this](const LoobyDataResult& r) { OnQuickJoinRoom(r); }),
      engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t c, const std::string& m) {
        OnLobbyFailed(c, m);
        IsQuickJoin = false;
      }));
}

void DialogMultiplayer::OnQuickJoinRoom(const LoobyDataResult& result) {
  // The reply can come after the dialog was closed. ConnectToMachine checks this too, but
  // returning here also keeps IsQuickJoin from being set for a closed dialog.
  if (!IsOpen()) return;
  // Status events are included because a quick join may land in a room that is already complete.
  // STATUS_CHANGED can then start play directly, without the waiting room.
  lobby::ConnectToMachine(*this, Listener(), ListenerSet::ConnectionLoginAndStatus, result);
  IsQuickJoin = true;
}

void DialogMultiplayer::OnCreatedRoom(const LoobyDataResult& result) {
  lobby::ConnectToMachine(*this, Listener(), ListenerSet::ConnectionAndLogin, result);
}

// Both lobby requests end here on failure. The numeric code is ignored, and an empty message
// becomes the general server error in ShowConnectionNotice.
void DialogMultiplayer::OnLobbyFailed(int32_t, const std::string& message) {
  lobby::ShowConnectionNotice(message);
  ShowLoading(false);
}

void DialogMultiplayer::OnCreateHostClicked() {
  if (!lobby::TakeMenuLockBriefly()) return;
  if (multiplayerType == DialogMultiplayerType::LOCAL) {
    auto library = CoreLibrary::Shared();
    // Zero means no server was opened. It stays zero when the library or the addresses are
    // missing, and the dialog below still opens, with "LocalHost:0".
    uint32_t value = 0;
    if (library) {
      const auto& api = (*library)->api();
      auto* device = Utility::MyDevice::Get();
      std::vector<platform::IpAddress> addresses;
      if (device && device->addresses) addresses = device->addresses->List();
      // Addresses are tried in order until one gives a non-zero value. If the first returns 0 and
      // the second 7, the loop stops there and the next dialog receives "LocalHost:7".
      for (size_t i = 0; i < addresses.size(); ++i) {
        value = api.CreateServerJorvane(addresses[i].text.c_str(), GameConfigs::Port);
        Info("multi," + std::to_string(i) + " localIP " + addresses[i].text + " ");
        Info("multi," + std::to_string(i) + " host " + std::to_string(value) + " ");
        if (value != 0) break;
      }
    }
    auto* gm = GameManager::instance();
    if (auto* opener = gm ? gm->DIALOG_OPENER() : nullptr)
      (void)opener->OpenDialog(dialogCreateJoinTemplate,
                               CustomData{"LocalHost:" + std::to_string(value)});
    return;
  }
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  ShowLoading(true);
  sdk->CreateMachineRequest(
      GameConfigs::GameCode, lobby::GameVersionText(),
      engine::BindFn<void(LoobyDataResult)>(this,
                                            [this](const LoobyDataResult& r) { OnCreatedRoom(r); }),
      engine::BindFn<void(int32_t, std::string)>(
          this, [this](int32_t c, const std::string& m) { OnLobbyFailed(c, m); }));
}

void DialogMultiplayer::OnJoinHostClicked() {
  // Joining sends no request from here; the mode string tells the opened dialog which kind of join
  // it is for.
  if (!lobby::TakeMenuLockBriefly()) return;
  auto* gm = GameManager::instance();
  if (auto* opener = gm ? gm->DIALOG_OPENER() : nullptr)
    (void)opener->OpenDialog(
        dialogCreateJoinTemplate,
        CustomData{multiplayerType == DialogMultiplayerType::LOCAL ? "LocalJoin" : "OnlineJoin"});
}

void DialogMultiplayer::OnMultiEvent(MultiEvent e, const EventData& data) {
  auto* manager = MultiplayerManager::Instance();
  if (!manager) return;
  switch (e) {
    case MultiEvent::CONNECTION_SUCCESS:
      // The login needs an open connection, so it is sent from this event and not together with
      // the lobby result.
      manager->sendLogin(GameConfigs::GameCode, GameConfigs::GameClientVersion);
      return;
    case MultiEvent::CONNECTION_FAILED:
    case MultiEvent::CONNECTION_LOST:
      lobby::ShowConnectionNotice(e == MultiEvent::CONNECTION_FAILED ? "_MESSAGE_CONNECTION_FAILED"
                                                                     : "_MESSAGE_CONNECTION_LOST");
      // A registration covers one attempt. The next press registers again through
      // ConnectToMachine.
      manager->removeListener(Listener());
      ShowLoading(false);
      return;
    case MultiEvent::LOGIN_SUCCESS: {
      ShowLoading(false);
      // The pointer form of any_cast gives null for another payload type instead of throwing, and
      // the code then comes from the manager's AccessKey().
      const auto* login = std::any_cast<msg_system::LoginResponse>(&data);
      const std::string code = login ? login->accessCode : manager->AccessKey();
      auto* gm = GameManager::instance();
      if (auto* opener = gm ? gm->DIALOG_OPENER() : nullptr) {
        const std::string& which =
            IsQuickJoin ? dialogQuickJoinRoomTemplate : dialogCreateJoinTemplate;
        // Clearing the flag does not affect which, as it already refers to one of the two template
        // strings. The next login starts from false again.
        IsQuickJoin = false;
        (void)opener->OpenDialog(which, CustomData{"OnlineHost:" + code});
      }
      // The delegate names this dialog, so a listener that the newly opened dialog has registered
      // for itself is not the one removed.
      manager->removeListener(Listener());
      return;
    }
    case MultiEvent::LOGIN_FAILED: {
      ShowLoading(false);
      const auto* cause = std::any_cast<std::string>(&data);
      lobby::ShowConnectionNotice(cause ? *cause : "");
      manager->removeListener(Listener());
      return;
    }
    case MultiEvent::STATUS_CHANGED: {
      // Any other status keeps the listener in place, and the wait goes on until the machine is
      // ready.
      if (!lobby::MachineReady(data)) return;
      ShowLoading(false);
      manager->removeListener(Listener());
      lobby::StartPlay(GameManager::PlayingMode::Multiplayer_Online);
      return;
    }
    default:
      return;
  }
}

void DialogMultiplayer::OnCancelCreateHost(const std::string&) {
  if (auto library = CoreLibrary::Shared()) (*library)->api().DestroyedClientServerJorvane();
}

void DialogMultiplayer::OnClose(const std::string& data) {
  // A lobby reply or a connection still under way must not reach a closed dialog.
  if (auto* manager = MultiplayerManager::Instance()) {
    // A listener still bound to either event means that a connection started here has not
    // finished. After a successful login it has been removed, so closing this dialog then leaves
    // the session alive for the room dialog.
    bool bound = false;
    for (MultiEvent e : {MultiEvent::CONNECTION_SUCCESS, MultiEvent::LOGIN_SUCCESS})
      bound = bound || manager->IsBoundTo(e, Listener());
    if (bound) manager->Disconnect(false);
  }
  BaseGameDialog::OnClose(data);
}

}  // namespace tw
