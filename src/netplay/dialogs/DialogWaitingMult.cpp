/*
 * Shows one of several states described by a JSON object. CurrentStateDialog and
 * ChangetoWaitingDialog build that object, and OnLoaded turns it into visible parts, a message, an
 * optional countdown and the action of the done button. OnUpdateDialog rewrites the message from
 * formatWaitingClient and quits when the time is up. The quit paths take their callback out of its
 * member before calling it, so it runs at most once.
 */
#include "netplay/dialogs/DialogWaitingMult.h"

#include <nlohmann/json.hpp>

#include "backend/CindralSDK.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/CompositeFormat.h"
#include "frame/DialogText.h"
#include "frame/GameManager.h"
#include "frame/PlayerLinks.h"
#include "input/ControlNavigationHandler.h"
#include "netplay/dialogs/DiaLogCreateJoinHost.h"
#include "netplay/dialogs/LobbyCommon.h"
#include "platform/Log.h"
#include "utility/MyDevice.h"
#include "utility/MyLocalizationManager.h"
#include "utility/ParseJson.h"

namespace tw {

namespace {

using lobby::Key;
using lobby::Show;

std::string CountdownLine() {
  return Key("_DIALOG_WAITING_MULTI_CONTENT_WAITING_2") +
         "<color=#3FA3F7FF>(-{0}s)</color>\n<size=52> </size>";
}
// The code uses {1} because this line is appended to CountdownLine, whose {0} is the seconds.
std::string RoomCodeLine() {
  return Key("_DIALOG_WAITING_MULTI_CONTENT_WAITING_3") +
         "\n <size=52><color=#FFE400FF>{1}</color></size>";
}

// Only the first text is lowered, and just for ASCII letters, so the second must already be in
// lower case.
bool Lower(std::string a, std::string_view b) {
  for (char& c : a)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return a == b;
}

std::string TextOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return {};
  // A value that is not a string comes back as its JSON text, so a timeout of 45 and one of "45"
  // both read as "45".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

GameManager::PlayingMode Mode() {
  auto* gm = GameManager::instance();
  // Without a GameManager the mode is None, which counts as neither online nor local.
  return gm ? gm->ModePlay() : GameManager::PlayingMode::None;
}

}  // namespace

int64_t DialogWaitingMult::NowTicks() {
  if (auto* device = Utility::MyDevice::Get(); device && device->clock)
    return device->clock->UnixMillis() * 10'000;
  return 0;
}

// The same room code as the local link's host shows.
std::string DialogWaitingMult::EncodeBase36(uint32_t value) {
  return DiaLogCreateJoinHost::EncodeBase36(value);
}

void DialogWaitingMult::OnEnable() {
  BaseGameDialog::OnEnable();
  // The pause and waiting states append to this text, so a newly enabled dialog starts from an
  // empty one.
  formatWaitingClient.clear();
}

void DialogWaitingMult::OnDestroy() {
  OnRetryClickCB = nullptr;
  BaseGameDialog::OnDestroy();
}

void DialogWaitingMult::CurrentStateDialog(DIALOGWAITINSTATE state) {
  Statedialog = state;
  switch (state) {
    case DIALOGWAITINSTATE::WAITING:
      // This object has neither a room code nor a timeout: the earlier RoomCode is shown again and
      // the countdown is off.
      return OnLoaded(CustomData{R"({"state":"Waiting"})"});
    case DIALOGWAITINSTATE::PAUSE:
      return OnLoaded(CustomData{R"({"state":"Pause"})"});
    case DIALOGWAITINSTATE::INTERRUPT:
      return OnLoaded(CustomData{R"({"state":"Interrupt"})"});
    case DIALOGWAITINSTATE::WRONGROM:
      return OnLoaded(CustomData{R"({"state":"WrongRom"})"});
  }
  OnLoaded(CustomData{""});
}

void DialogWaitingMult::ChangetoWaitingDialog(const std::string& roomcode, bool encode,
                                              bool enabletimeout, int timeoutinsec) {
  Statedialog = DIALOGWAITINSTATE::WAITING;
  nlohmann::ordered_json j;
  j["state"] = "Waiting";
  j["room-code"] = roomcode;
  // The flags are written as text because OnLoaded compares "enabletimeout" with exactly "True";
  // "encode" is compared without regard to case.
  j["encode"] = encode ? "True" : "False";
  j["enabletimeout"] = enabletimeout ? "True" : "False";
  j["timeout"] = timeoutinsec;
  OnLoaded(CustomData{j.dump()});
}

void DialogWaitingMult::ShowMessage(const std::string& text) {
  lobby::ShowRich(titleText.get(), text);
}

void DialogWaitingMult::OnLoaded(const CustomData& data) {
  // With the physical back button disabled, the player leaves through the buttons, which also run
  // the quit callbacks.
  SetCanBeClosedByPhysicalBackBtn(false);
  BaseGameDialog::OnLoaded(data);
  const std::string text = data.value_or("");
  if (text.empty()) return;
  auto parsed = Utility::ParseJson(text);
  if (parsed && parsed->is_object()) {
    const auto& j = *parsed;
    // Everything a state may allow is cleared first, so an unknown state leaves the done, retry
    // and invite buttons without effect.
    done_ = Done::None;
    retryShown_ = false;
    Show(btnInvite, inviteShown_ = false);
    const std::string state = TextOf(j, "state");
    auto countdown = [&] {
      if (TextOf(j, "enabletimeout") == "True") {
        formatWaitingClient = CountdownLine();
        const std::string t = TextOf(j, "timeout");
        int64_t seconds = 0;
        try {
          // Text that is missing or not a number gives 0, and anything not above 0 becomes 60
          // seconds below. So "45" waits 45 seconds, while "0" and "abc" wait 60.
          seconds = t.empty() ? 0 : std::stoll(t);
        } catch (...) {
          seconds = 0;
        }
        MaxTimeWaiting = seconds > 0 ? seconds : 60;
        timeSpent = 0;
        startTime = NowTicks();
        enableTimeOut = true;
      } else {
        enableTimeOut = false;
      }
    };
    const bool online = Mode() == GameManager::PlayingMode::Multiplayer_Online;
    if (state == "Pause") {
      Show(IconLoading, true);
      Show(btnRetry, false);
      // The countdown has to be set up before the append, since it assigns formatWaitingClient and
      // would wipe out the message.
      countdown();
      formatWaitingClient += Key("_DIALOG_WAITING_MULTI_CONTENT_WAITING_1");
      ShowMessage(FormatComposite(formatWaitingClient, {std::to_string(MaxTimeWaiting)}));
      done_ = Done::Quit;
      Statedialog = DIALOGWAITINSTATE::PAUSE;
    } else if (state == "Waiting") {
      Show(IconLoading, false);
      Show(btnRetry, false);
      countdown();
      formatWaitingClient += RoomCodeLine();
      // Without a "room-code" entry the code of the earlier load is kept.
      if (j.contains("room-code")) {
        std::string code = TextOf(j, "room-code");
        if (Lower(TextOf(j, "encode"), "true")) {
          uint32_t value = 0;
          try {
            // An encoded code arrives as a decimal number and is shown in base 36. A number that
            // cannot be read counts as 0.
            value = static_cast<uint32_t>(std::stoul(code));
          } catch (...) {
            value = 0;
          }
          code = EncodeBase36(value);
        }
        RoomCode = code;
      }
      // Fills in the room code but puts {0} back, leaving the seconds open for each update.
      formatWaitingClient =
          FormatComposite(formatWaitingClient, {"{0}", lobby::PlainCode(RoomCode)});
      startTime = NowTicks();
      ShowMessage(FormatComposite(formatWaitingClient, {std::to_string(MaxTimeWaiting)}));
      done_ = Done::QuitServer;
      // The invite link is built by the online service, so a local game gets no invite button.
      if (online) Show(btnInvite, inviteShown_ = true);
      Statedialog = DIALOGWAITINSTATE::WAITING;
    } else if (state == "Interrupt") {
      Show(IconLoading, false);
      Show(btnRetry, true);
      retryShown_ = true;
      // A countdown of an earlier state would rewrite this message and quit at zero.
      enableTimeOut = false;
      if (Mode() == GameManager::PlayingMode::Multiplayer_Local)
        ShowMessage("\n" + Key("_DIALOG_WAITING_MULTI_CONTENT_DISCONNECT") + "\n");
      else if (online)
        ShowMessage("\n" + Key("_DIALOG_WAITING_MULTI_ONLINE_CONTENT_DISCONNECT") + "\n");
      done_ = Done::QuitServer;
      Statedialog = DIALOGWAITINSTATE::INTERRUPT;
    } else if (state == "WrongRom") {
      Show(IconLoading, false);
      Show(btnRetry, false);
      enableTimeOut = false;
      ShowMessage("\n" + Key("_DIALOG_WAITING_MULTI_CONTENT_WRONGROM") + "\n");
      done_ = Done::Quit;
      Statedialog = DIALOGWAITINSTATE::WRONGROM;
    }
  }
  if (auto* navigation = ControlNavigationHandler::Instance())
    navigation->SetNewStateName(&object());
}

void DialogWaitingMult::OnUpdateDialog() {
  BaseGameDialog::OnUpdateDialog();
  if (!enableTimeOut) return;
  // With a limit of 60 seconds, 12.7 seconds count as 12 and the message shows 48.
  const int64_t elapsed = (NowTicks() - startTime) / 10'000'000;
  timeSpent = elapsed;
  if (elapsed < MaxTimeWaiting) {
    ShowMessage(FormatComposite(formatWaitingClient, {std::to_string(MaxTimeWaiting - elapsed)}));
    return;
  }
  enableTimeOut = false;
  OnCloseClicked(NO_SFX);
  // At most one callback runs, the plain quit before the server quit. It is moved to a local and
  // both members are cleared first, so the callback may safely install new ones.
  TextCallback quit = OnQuitClickCB ? std::move(OnQuitClickCB) : std::move(OnQuitServerClickCB);
  OnQuitClickCB = nullptr;
  OnQuitServerClickCB = nullptr;
  if (quit) quit("");
}

void DialogWaitingMult::OnDoneClick() {
  if (done_ == Done::Quit) OnQuitClick();
  if (done_ == Done::QuitServer) OnQuitSeverClick();
}

void DialogWaitingMult::OnQuitClick() {
  // This exit also closes the dialogs beneath; the server quit closes this dialog alone.
  OnCloseClicked({NO_SFX, CLOSE_PREVIOUS_DIALOGS});
  if (TextCallback quit = std::exchange(OnQuitClickCB, nullptr)) quit("quit");
}

void DialogWaitingMult::OnQuitSeverClick() {
  OnCloseClicked(NO_SFX);
  if (TextCallback quit = std::exchange(OnQuitServerClickCB, nullptr)) quit("serverquit");
}

void DialogWaitingMult::OnRetryClick() {
  // A retry needs the interrupt state, an elapsed pause since the last press and a callback to
  // run.
  if (!retryShown_ || !isAllowRetry || !OnRetryClickCB) return;
  isAllowRetry = false;
  Show(imgRetryLoading, true);
  if (btnRetry)
    if (auto* button = btnRetry->Get<engine::Button>()) button->SetInteractable(false);
  // The button stays locked for two seconds. The references are tested again when the delay ends,
  // as the parts may be gone by then.
  CallActionDelay(
      [this] {
        Show(imgRetryLoading, false);
        if (btnRetry)
          if (auto* button = btnRetry->Get<engine::Button>()) button->SetInteractable(true);
        isAllowRetry = true;
      },
      2.0);
  // Unlike the quit callbacks this one stays in place, so the player can retry again after the
  // pause.
  OnRetryClickCB("retry");
}

void DialogWaitingMult::OnInviteClick() {
  if (!inviteShown_) return;
  auto* sdk = CindralSDK::instance();
  if (sdk) ShareForPlayer(sdk->GenerateLinkInviteToJoinRoom(RoomCode));
}

// Ends the wait without running a quit callback: the countdown is stopped first so that it cannot
// quit later.
void DialogWaitingMult::FinishWaiting() {
  enableTimeOut = false;
  OnCloseClicked(NO_SFX);
  OnQuitClickCB = nullptr;
}

}  // namespace tw
