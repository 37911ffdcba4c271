/*
 * Turns the command and payload of one relayed frame into a call on the session client. Each
 * handler switches on the command, decodes the payload with the client's serializer and checks the
 * fields it is about to dereference before it calls the client, so a message that fails has not
 * touched the session. The failure goes back as a Status: PerFrameUpdate logs it and goes on,
 * while CindralUpdate ends the connection. Unknown commands are logged and count as success.
 */
#include "netplay/MessageGroupHandler.h"

#include <span>

#include "netplay/MessageGroup.h"
#include "netplay/MultiplayerManager.h"
#include "platform/Log.h"

namespace tw {

namespace {

void Warn(const std::string& text) { platform::Log(platform::LogLevel::Warning, "Netplay", text); }

// A missing payload is an error here, while an empty one still goes to the codec. A command that
// may come without a payload has to test for that before it calls this.
template <class T>
platform::Result<T> Decode(const ProtoSerializer& codec,
                           const std::optional<std::vector<uint8_t>>& buffer) {
  if (!buffer) return platform::Fail("the frame carries no payload");
  return codec.template Deserialize<T>(std::span<const uint8_t>(*buffer));
}

// The server always names the machine's status, and the player a change is about; a message
// without them is refused rather than taken with made-up values.
bool Complete(const std::optional<msg_system::MachineStatus>& status) {
  return status && status->status;
}
// The order of the tests matters: player is dereferenced only once it is known to be there. The
// handlers rely on this check when they dereference both player and machineStatus.
template <class Change>
bool Complete(const Change& change) {
  return change.player && change.player->playerId && Complete(change.machineStatus);
}

// Relayed bytes reach the core only as a whole button array.
std::optional<ButtonArray> Checked(const std::optional<std::vector<uint8_t>>& bytes,
                                   const char* which) {
  // Absent and empty bytes both mean unchanged buttons, so neither is worth a warning.
  if (!bytes || bytes->empty()) return std::nullopt;
  auto keys = ButtonArrayFromBytes(*bytes);
  // Only this player's buttons are lost, not the frame: FrameUpdate numbers frames by counting its
  // calls, so leaving one out would shift all that follow.
  if (!keys)
    Warn(std::string("relayed ") + which + " of " + std::to_string(bytes->size()) +
         " bytes dropped");
  return keys;
}

}  // namespace

platform::Status SystemHandler::procMessage(int32_t cmd,
                                            const std::optional<std::vector<uint8_t>>& buffer) {
  switch (cmd) {
    case SystemCommand::COMMAND_LOGIN:
      return doLoginResponse(buffer);
    case SystemCommand::COMMAND_PING: {
      auto response = Decode<msg_system::PingResponse>(multiManager.Serializer(), buffer);
      if (!response) return platform::Fail(response.error());
      multiManager.GetPinger().onPong(*response);
      return {};
    }
    case SystemCommand::COMMAND_MACHINE_STATUS_CHANGED:
      return doMachineStatusChange(buffer);
    case SystemCommand::COMMAND_MACHINE_PAUSE:
      return doMachinePause(buffer);
    case SystemCommand::COMMAND_MACHINE_RESUME:
      return doMachineResume(buffer);
    case SystemCommand::COMMAND_PLAYER_LEAVE:
      return doPlayerLeave(buffer);
    case SystemCommand::COMMAND_PLAYER_JOIN:
      return doPlayerJoin(buffer);
    // The payload is ignored; the answer is the same command sent back without one.
    case SystemCommand::COMMAND_NETWORK_CHECK:
      multiManager.sendNetworkCheckResponse();
      return {};
    default:
      Warn("System handler unknown command [" + std::to_string(cmd) + "]");
      return {};
  }
}

platform::Status SystemHandler::doLoginResponse(const Payload& buffer) {
  auto response = Decode<msg_system::LoginResponse>(multiManager.Serializer(), buffer);
  if (!response) return platform::Fail(response.error());
  // An absent result is neither a success nor a refusal. Read as false it would reach
  // onLoginFailed, which closes the connection.
  if (!response->result) return platform::Fail("a login answer without its result");
  if (*response->result)
    multiManager.onLoginSuccess(*response);
  else
    multiManager.onLoginFailed(response->cause);
  return {};
}

platform::Status SystemHandler::doMachineStatusChange(const Payload& buffer) {
  auto changed = Decode<msg_system::MessageMachineStatusChanged>(multiManager.Serializer(), buffer);
  if (!changed) return platform::Fail(changed.error());
  if (!Complete(changed->status)) return platform::Fail("a status change without its status");
  multiManager.onStatusChange(*changed->status);
  return {};
}

platform::Status SystemHandler::doMachinePause(const Payload& buffer) {
  auto paused = Decode<msg_system::MessagePauseResponse>(multiManager.Serializer(), buffer);
  if (!paused) return platform::Fail(paused.error());
  // The status tested here is the pause code; the machine's own status is machineStatus, which
  // Complete checks along with the player.
  if (!paused->status || !Complete(*paused))
    return platform::Fail("a pause without its player or status");
  multiManager.onCloudPause(*paused->status, *paused->player, *paused->machineStatus);
  return {};
}

platform::Status SystemHandler::doMachineResume(const Payload& buffer) {
  auto resumed = Decode<msg_system::MessageResumeResponse>(multiManager.Serializer(), buffer);
  if (!resumed) return platform::Fail(resumed.error());
  if (!Complete(*resumed)) return platform::Fail("a resume without its player or status");
  multiManager.onCloudResume(*resumed->player, *resumed->machineStatus);
  return {};
}

platform::Status SystemHandler::doPlayerLeave(const Payload& buffer) {
  auto left = Decode<msg_system::PlayerLeaveResponse>(multiManager.Serializer(), buffer);
  if (!left) return platform::Fail(left.error());
  if (!Complete(*left)) return platform::Fail("a leave without its player or status");
  multiManager.onPlayerLeave(*left->player, *left->machineStatus);
  return {};
}

platform::Status SystemHandler::doPlayerJoin(const Payload& buffer) {
  auto joined = Decode<msg_system::PlayerJoinResponse>(multiManager.Serializer(), buffer);
  if (!joined) return platform::Fail(joined.error());
  if (!Complete(*joined)) return platform::Fail("a join without its player or status");
  multiManager.onPlayerJoin(*joined->player, *joined->machineStatus);
  return {};
}

platform::Status IngameHandler::procMessage(int32_t cmd,
                                            const std::optional<std::vector<uint8_t>>& buffer) {
  switch (cmd) {
    case IngameCommand::COMMAND_FRAME_UPDATE:
      return doFrameUpdate(buffer);
    case IngameCommand::COMMAND_START: {
      // A start without a payload is a fresh one at frame 0 with no save state, so it must not
      // reach Decode, which would fail it.
      if (!buffer) {
        doStart(0, std::nullopt);
        return {};
      }
      auto start = Decode<msg_ingame::MessageFrameStart>(multiManager.Serializer(), buffer);
      if (!start) return platform::Fail(start.error());
      doStart(start->frame, std::move(start->state));
      return {};
    }
    default:
      Warn("Ingame handler unknown command [" + std::to_string(cmd) + "]");
      return {};
  }
}

platform::Status IngameHandler::doFrameUpdate(const std::optional<std::vector<uint8_t>>& buffer) {
  // An update without a payload still moves the lock-step on: it allows the next frames with no
  // change of buttons.
  if (!buffer) {
    multiManager.FrameUpdate(std::nullopt);
    return {};
  }
  auto frame = Decode<msg_ingame::FrameInfo>(multiManager.Serializer(), buffer);
  if (!frame) return platform::Fail(frame.error());
  multiManager.FrameUpdate(
      FrameInfo{frame->status, Checked(frame->input1, "input1"), Checked(frame->input2, "input2")});
  return {};
}

void IngameHandler::doStart(int32_t frame, std::optional<std::vector<uint8_t>> state) {
  // A refused start raises no event, so no listener takes the machine for ready.
  if (!multiManager.onCloudStart(frame, std::move(state))) return;
  multiManager.fire(MultiEvent::INGAME_READY, frame);
}

}  // namespace tw
