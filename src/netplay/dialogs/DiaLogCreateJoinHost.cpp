/*
 * Runs the dialog for hosting or joining a two-player game. OnOpen reads the mode from its text
 * argument and binds the confirm button to the matching action. A local host polls the link from
 * OnUpdateDialog, a local join runs as the LocalJoin task, and online play advances through events
 * sent to OnMultiEvent. tornDown_ is shared by all these paths: it is set either by the teardown
 * itself or just before play starts, so that closing the dialog leaves the live link or session
 * alone.
 */
#include "netplay/dialogs/DiaLogCreateJoinHost.h"

#include "backend/CindralSDK.h"
#include "emulation/CoreLibrary.h"
#include "engine/core/Bind.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "frame/DialogText.h"
#include "frame/GameConfigs.h"
#include "frame/GameManager.h"
#include "frame/PlayerLinks.h"
#include "netplay/MultiplayerManager.h"
#include "netplay/dialogs/LobbyCommon.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"

namespace tw {

namespace {

using lobby::Key;
using lobby::Show;

// Null when the core library is not available; callers test for that before each use.
const JorvaneApi* Link() {
  auto library = CoreLibrary::Shared();
  return library ? &(*library)->api() : nullptr;
}

bool IsCodeCharacter(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// Adding and removing both build their delegate here, so they name the same object and method.
EventDelegate DiaLogCreateJoinHost::Listener() {
  return Delegate(this, &DiaLogCreateJoinHost::OnMultiEvent);
}

std::string DiaLogCreateJoinHost::EncodeBase36(uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), CharList[value % 36]);
    value /= 36;
  } while (value > 0);
  return digits;
}

// Works from the last character, whose weight is 1, and reads capitals as small letters: "1A" is
// 10 + 1 * 36 = 46. An empty text gives 0.
uint32_t DiaLogCreateJoinHost::DecodeBase36(const std::string& text) {
  const std::string_view list(CharList);
  uint32_t sum = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char c = text[n - 1 - i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const size_t at = list.find(c);
    const int64_t digit = at == std::string_view::npos ? -1 : static_cast<int64_t>(at);
    // 36 to the power of the position, held at the largest 64-bit value once it is larger.
    int64_t power = 1;
    for (size_t k = 0; k < i; ++k) {
      // Tested before multiplying, since signed overflow would be undefined.
      if (power > INT64_MAX / 36) {
        power = INT64_MAX;
        break;
      }
      power *= 36;
    }
    // Unsigned arithmetic makes the product and the sum wrap modulo 2^32.
    sum += static_cast<uint32_t>(static_cast<uint64_t>(digit) * static_cast<uint32_t>(power));
  }
  return sum;
}

// A missing field gives the same empty string as an empty entry, so callers need one test only.
std::string DiaLogCreateJoinHost::TypedCode() const {
  if (!inputRoomCode) return {};
  auto* field = inputRoomCode->Get<engine::InputField>();
  return field ? field->text() : std::string();
}

void DiaLogCreateJoinHost::ShowLoading(bool shown) { Show(ObLoading, shown); }

void DiaLogCreateJoinHost::SetConfirmLabel(const char* key) {
  if (!btnConfirm) return;
  if (engine::Object* label = btnConfirm->FindDeep("Label")) ShowText(label, Key(key));
}

// The text picks the mode: "LocalJoin", "OnlineJoin", "LocalHost:" with a decimal address value,
// or "OnlineHost:" with the relay's room code. "LocalHost:3232235530" shows the code "1hge0wa".
// Any other text binds no action and leaves hostType as it was.
void DiaLogCreateJoinHost::OnOpen(const CustomData& data) {
  BaseGameDialog::OnOpen(data);
  const std::string text = data.value_or("");
  auto join = [&](DialogMultiplayerType type,
                  void (DiaLogCreateJoinHost::*action)(const std::string&)) {
    hostType = DialogHostType::CLIENT;
    multiplayerType = type;
    if (inputRoomCode)
      if (auto* field = inputRoomCode->Get<engine::InputField>()) {
        field->SetText("");
        // Room codes are letters and digits.
        field->validator = IsCodeCharacter;
        // Seven digits are enough for any 32-bit value in base 36, as 36^7 is larger than 2^32.
        field->characterLimit = type == DialogMultiplayerType::LOCAL ? 7 : 12;
      }
    Show(ObJoinHost, true);
    Show(ObCreateHost, false);
    SetConfirmLabel("_DIALOG_BUTTON_OK");
    // An action set before opening is kept and runs first. It is captured by value because
    // confirmAction itself is replaced here.
    auto previous = confirmAction;
    auto bound = engine::Bind(this, action);
    confirmAction = [previous, bound](const std::string& d) {
      if (previous) previous(d);
      bound(d);
    };
  };
  auto host = [&](DialogMultiplayerType type, const std::string& code, const char* label,
                  void (DiaLogCreateJoinHost::*action)(const std::string&)) {
    hostType = DialogHostType::HOST;
    multiplayerType = type;
    if (generatedRoomCode)
      if (auto* t = generatedRoomCode->GetInChildren<engine::Text>()) t->SetPlainText(code);
    Show(ObCreateHost, true);
    Show(ObJoinHost, false);
    // The hint asks to pass the code on; without a code it has nothing to point at.
    if (ObCreateHost)
      if (engine::Object* hint = ObCreateHost->Find("HostHint")) hint->SetActive(!code.empty());
    SetConfirmLabel(label);
    auto previous = confirmAction;
    auto bound = engine::Bind(this, action);
    confirmAction = [previous, bound](const std::string& d) {
      if (previous) previous(d);
      bound(d);
    };
    closeAction = engine::Bind(this, &DiaLogCreateJoinHost::DestroyedClientServer);
  };
  if (text == "LocalJoin") {
    join(DialogMultiplayerType::LOCAL, &DiaLogCreateJoinHost::OnLocalJoinHostClicked);
    Show(ObbtnClose, true);
  } else if (text == "OnlineJoin") {
    join(DialogMultiplayerType::ONLINE, &DiaLogCreateJoinHost::OnOnlineJoinHostClicked);
    Show(ObbtnClose, true);
  } else if (text.find("LocalHost:") != std::string::npos) {
    uint32_t value = 0;
    try {
      // stoul throws for text that is no number or is out of range; that ends as 0, the same case
      // as a host without an address.
      value = static_cast<uint32_t>(std::stoul(text.substr(10)));
    } catch (...) {
      value = 0;
    }
    if (value == 0) {
      // No address could host: no client could ever join a code "0".
      host(DialogMultiplayerType::LOCAL, "", "_DIALOG_BUTTON_OK",
           &DiaLogCreateJoinHost::OnCloseClicked);
      if (generatedRoomCode)
        if (auto* t = generatedRoomCode->GetInChildren<engine::Text>())
          t->SetPlainText(Key("_DIALOG_CREATEJOIN_CONTENT_INIT_FAIL"));
      // Has to come after host(), which sets HOST; otherwise OnUpdateDialog would go on polling
      // the link.
      hostType = DialogHostType::NONE;  // nothing to wait for
    } else {
      host(DialogMultiplayerType::LOCAL, EncodeBase36(value), "_DIALOG_BUTTON_OK",
           &DiaLogCreateJoinHost::OnCloseClicked);
    }
    // The confirm button is bound to OnCloseClicked in this mode, so it does the closing.
    Show(ObbtnClose, false);
  } else if (text.find("OnlineHost:") != std::string::npos) {
    host(DialogMultiplayerType::ONLINE, text.substr(text.find("OnlineHost:") + 11),
         "_DIALOG_BUTTON_INVITE", &DiaLogCreateJoinHost::OnInviteClick);
    Show(ObbtnClose, true);
    if (auto* manager = MultiplayerManager::Instance())
      manager->addListeners(Listener(), ListenerSet::ConnectionAndStatus);
  }
  ShowLoading(false);
}

// The data is remembered so that OnConfirmClicked, which has none of its own, can pass it again.
void DiaLogCreateJoinHost::OnConfirmButtonClicked(const std::string& data) {
  confirmData = data;
  if (confirmAction) confirmAction(data);
}

// A client gets its confirm button switched by the length of the typed code; a local host gets the
// link polled until the other player is there.
void DiaLogCreateJoinHost::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  if (hostType == DialogHostType::CLIENT && btnConfirm) {
    const size_t typed = TypedCode().size();
    const bool enabled = multiplayerType == DialogMultiplayerType::LOCAL ? typed > 3 : typed >= 1;
    if (auto* button = btnConfirm->Get<engine::Button>()) button->SetInteractable(enabled);
    if (auto* image = btnConfirmImg ? btnConfirmImg->Get<engine::Image>() : nullptr)
      image->SetMaterial(enabled ? nullptr : mtr);
  }
  if (hostType == DialogHostType::HOST && multiplayerType == DialogMultiplayerType::LOCAL) {
    const JorvaneApi* link = Link();
    if (!link) return;
    link->WaitingForClientConnectedJorvane();
    if (!link->IsClientConnectedJorvane()) return;
    // Ends the polling, so a later update cannot start play a second time.
    hostType = DialogHostType::NONE;
    tornDown_ = true;  // the link goes on into play
    // The base version is named on purpose: this class's override would run the teardown first.
    BaseGameDialog::OnCloseClicked(std::string());
    link->SetEmulatorForMultiPlayerJorvane();
    lobby::StartPlay(GameManager::PlayingMode::Multiplayer_Local);
    GameConfigs::isInteractableStart = false;
  }
}

void DiaLogCreateJoinHost::OnLocalJoinHostClicked(const std::string&) {
  const std::string typed = TypedCode();
  if (typed.empty()) return;
  ShowLoading(true);
  StartTask(LocalJoin(DecodeBase36(typed)));
}

bool DiaLogCreateJoinHost::IsLinkAddress(uint32_t address) {
  struct Range {
    uint32_t net, mask;
  };
  static constexpr Range kRanges[] = {
      {0x7F000000u, 0xFF000000u},  // 127.0.0.0/8 loopback
      {0x0A000000u, 0xFF000000u},  // 10.0.0.0/8
      {0xAC100000u, 0xFFF00000u},  // 172.16.0.0/12
      {0xC0A80000u, 0xFFFF0000u},  // 192.168.0.0/16
      {0xA9FE0000u, 0xFFFF0000u},  // 169.254.0.0/16 link-local
  };
  for (const Range& r : kRanges)
    if ((address & r.mask) == r.net) return true;
  return false;
}

// Checks the address, opens the client, waits, then looks once whether the link stands. Each
// failure shows a notice and leaves the dialog open for another try.
engine::Task DiaLogCreateJoinHost::LocalJoin(uint32_t value) {
  if (!IsLinkAddress(value)) {
    // No host of the local link can stand behind this code: nothing is dialled.
    if (auto* gm = GameManager::instance())
      (void)gm->CreateConfirmationDialog(CustomData{}, Key("_DIALOG_CREATEJOIN_CONTENT_WRONG_CODE"),
                                         false, nullptr);
    ShowLoading(false);
    co_return;
  }
  const JorvaneApi* link = Link();
  if (value == 0 || !link || !link->CreateClientJorvane(value, GameConfigs::Port)) {
    if (auto* gm = GameManager::instance())
      (void)gm->CreateConfirmationDialog(CustomData{}, Key("_DIALOG_CREATEJOIN_CONTENT_INIT_FAIL"),
                                         false, nullptr);
    ShowLoading(false);
    co_return;
  }
  link->SetEmulatorForMultiPlayerJorvane();
  // Switched on only for the wait below and set back to 0 before the result is acted on, whichever
  // it is.
  link->ForcedOnlineThreadUpdateJorvane(1);
  // There is no second look: a host not linked after this half second is reported as a wrong code.
  co_await engine::Seconds(0.5);
  const bool linked = link->IsClientConnectedtoServerJorvane() != 0;
  link->ForcedOnlineThreadUpdateJorvane(0);
  if (linked) {
    tornDown_ = true;  // the link goes on into play
    BaseGameDialog::OnCloseClicked(std::string());
    lobby::StartPlay(GameManager::PlayingMode::Multiplayer_Local);
  } else {
    // Called directly, leaving tornDown_ false, so a retry is possible and a later close still
    // tears down.
    link->DestroyedClientServerJorvane();
    if (auto* gm = GameManager::instance())
      (void)gm->CreateConfirmationDialog(CustomData{}, Key("_DIALOG_CREATEJOIN_CONTENT_WRONG_CODE"),
                                         false, nullptr);
  }
  ShowLoading(false);
}

// The code goes to the lobby as typed, neither decoded nor changed in case.
void DiaLogCreateJoinHost::OnOnlineJoinHostClicked(const std::string&) {
  const std::string typed = TypedCode();
  if (typed.empty()) return;
  auto* sdk = CindralSDK::instance();
  if (!sdk) return;
  ShowLoading(true);
  sdk->FindMachineRequest(
      GameConfigs::GameCode, lobby::GameVersionText(), typed,
      engine::BindFn<void(LoobyDataResult)>(this, [this](const LoobyDataResult& r) { OnFound(r); }),
      engine::BindFn<void(int32_t, std::string)>(this, [this](int32_t, const std::string& message) {
        // A failed lookup closes the dialog, teardown included, whereas a failed local join keeps
        // it open.
        OnCloseClicked(std::string());
        lobby::ShowConnectionNotice(message);
        ShowLoading(false);
      }));
}

// From here on progress arrives as events in OnMultiEvent.
void DiaLogCreateJoinHost::OnFound(const LoobyDataResult& result) {
  lobby::ConnectToMachine(*this, Listener(), ListenerSet::ConnectionAndStatus, result);
}

void DiaLogCreateJoinHost::OnInviteClick(const std::string&) {
  auto* sdk = CindralSDK::instance();
  if (!sdk || !generatedRoomCode) return;
  auto* t = generatedRoomCode->GetInChildren<engine::Text>();
  if (!t) return;
  // The code is read back from the label, so OnOpen must put the bare room code there.
  ShareForPlayer(sdk->GenerateLinkInviteToJoinRoom(t->text()));
}

void DiaLogCreateJoinHost::OnCloseClicked(const std::string& data) {
  DestroyedClientServer(data);
  BaseGameDialog::OnCloseClicked(data);
}

void DiaLogCreateJoinHost::OnClose(const std::string& data) {
  DestroyedClientServer(data);
  BaseGameDialog::OnClose(data);
}

// Runs at most once in effect, however many close paths reach it. Any type other than LOCAL is
// treated as an online session.
void DiaLogCreateJoinHost::DestroyedClientServer(const std::string&) {
  if (tornDown_) return;
  tornDown_ = true;
  if (multiplayerType == DialogMultiplayerType::LOCAL) {
    if (const JorvaneApi* link = Link()) link->DestroyedClientServerJorvane();
    return;
  }
  if (auto* manager = MultiplayerManager::Instance()) {
    // Removed before disconnecting, so an event raised by the disconnect cannot re-enter
    // OnMultiEvent and close the dialog again.
    manager->removeListener(Listener());
    manager->Disconnect(false);
  }
}

// The usual course is CONNECTING, CONNECTION_SUCCESS, which sends the login, and then
// STATUS_CHANGED until the machine is ready and play starts.
void DiaLogCreateJoinHost::OnMultiEvent(MultiEvent e, const EventData& data) {
  auto* manager = MultiplayerManager::Instance();
  if (!manager) return;
  switch (e) {
    case MultiEvent::CONNECTING:
      ShowLoading(true);
      return;
    case MultiEvent::CONNECTION_SUCCESS:
      manager->sendLogin(GameConfigs::GameCode, GameConfigs::GameClientVersion);
      return;
    case MultiEvent::CONNECTION_FAILED:
    case MultiEvent::CONNECTION_LOST:
      OnCloseClicked(std::string());
      lobby::ShowConnectionNotice(e == MultiEvent::CONNECTION_FAILED ? "_MESSAGE_CONNECTION_FAILED"
                                                                     : "_MESSAGE_CONNECTION_LOST");
      ShowLoading(false);
      return;
    case MultiEvent::LOGIN_FAILED: {
      // A refused login leaves the dialog open with its listener still registered; closing it ends
      // the session.
      ShowLoading(false);
      // The pointer form yields null instead of throwing when the event carries no string.
      const auto* cause = std::any_cast<std::string>(&data);
      lobby::ShowConnectionNotice(cause ? *cause : "");
      return;
    }
    case MultiEvent::STATUS_CHANGED: {
      // Other states are ignored and the dialog keeps waiting.
      if (!lobby::MachineReady(data)) return;
      // Must happen here, because with tornDown_ set DestroyedClientServer no longer removes it.
      manager->removeListener(Listener());
      tornDown_ = true;  // the session goes on into play
      lobby::StartPlay(GameManager::PlayingMode::Multiplayer_Online);
      return;
    }
    default:
      return;
  }
}

}  // namespace tw
