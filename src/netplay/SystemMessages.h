// The session-control messages of the relay protocol (group SYSTEM), as plain values. The wire
// schema is proto/msg_system.proto; ProtoSerializer reads and writes them. Required fields are
// optional here because a peer may leave them out: handlers check them (CheckRequired) before
// use. Every message keeps the fields it read but does not know, and writes them back.
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::msg_system {

enum class MachineStatusCode : int32_t {
  STATE_INIT = 1,
  STATE_WAITTING_PLAYER = 2,
  STATE_READY = 3,
  STATE_RUNNING = 4,
  STATE_PAUSEED = 5,
  STATE_END = 6,
};

enum class PauseStatusCode : int32_t {
  STATUS_MAINMENU = 1,
  STATUS_INTERRUPT = 2,
};

// Part of the schema; no field carries it.
enum class SystemResultCode : int32_t {
  LOGIN_SUCCESS = 1,
  LOGIN_FAIL_ERROR = -1,
  LOGIN_DELAY = -2,
  LOGIN_FAIL_BAN = -3,
  MESSAGE_NORMAL = -4,
  MESSAGE_LOW_VERSION = -5,
  MESSAGE_DAILY_SUPPORT = -6,
  MESSAGE_BROADCAST = -7,
  LOGIN_NOT_EXIST = -8,
};

// Raw fields, tag included, in the order they were read.
using UnknownFields = std::vector<uint8_t>;

struct MachineStatus {
  std::optional<MachineStatusCode> status;  // required
  std::string owner;                        // player id of the player who caused the state
  UnknownFields unknownFields;
  bool operator==(const MachineStatus&) const = default;
};

struct PlayerInfo {
  std::optional<std::string> playerId;  // required
  std::string playerName;
  std::string avatar;
  UnknownFields unknownFields;
  bool operator==(const PlayerInfo&) const = default;
};

struct LoginRequest {
  std::optional<std::string> accessCode;  // required; sent even when empty
  std::string gameId;
  int32_t version = 0;
  UnknownFields unknownFields;
  bool operator==(const LoginRequest&) const = default;
};

struct LoginResponse {
  std::optional<bool> result;  // required
  std::string cause;
  std::string playerId;
  std::string accessCode;
  int32_t wattingSeconds = 0;
  int64_t serverTime = 0;
  std::optional<MachineStatus> machineStatus;
  std::string reconnectToken;
  int32_t framePerUpdate = 1;
  UnknownFields unknownFields;
  bool operator==(const LoginResponse&) const = default;
};

struct PingRequest {
  std::string payload;
  int64_t index = 0;
  UnknownFields unknownFields;
  bool operator==(const PingRequest&) const = default;
};

struct PingResponse {
  std::string payload;
  int64_t index = 0;
  UnknownFields unknownFields;
  bool operator==(const PingResponse&) const = default;
};

// Defined by the protocol; never sent or handled.
struct IdleCheckRequest {
  UnknownFields unknownFields;
  bool operator==(const IdleCheckRequest&) const = default;
};

struct MessageMachineStatusChanged {
  std::optional<MachineStatus> status;
  UnknownFields unknownFields;
  bool operator==(const MessageMachineStatusChanged&) const = default;
};

struct MessagePauseRequest {
  std::optional<PauseStatusCode> status;  // required
  UnknownFields unknownFields;
  bool operator==(const MessagePauseRequest&) const = default;
};

struct MessagePauseResponse {
  std::optional<PauseStatusCode> status;  // required
  std::optional<PlayerInfo> player;
  std::optional<MachineStatus> machineStatus;
  UnknownFields unknownFields;
  bool operator==(const MessagePauseResponse&) const = default;
};

struct MessageResumeRequest {
  UnknownFields unknownFields;
  bool operator==(const MessageResumeRequest&) const = default;
};

struct MessageResumeResponse {
  std::optional<PlayerInfo> player;
  std::optional<MachineStatus> machineStatus;
  UnknownFields unknownFields;
  bool operator==(const MessageResumeResponse&) const = default;
};

struct PlayerLeaveResponse {
  std::optional<PlayerInfo> player;
  std::optional<MachineStatus> machineStatus;
  UnknownFields unknownFields;
  bool operator==(const PlayerLeaveResponse&) const = default;
};

struct PlayerJoinResponse {
  std::optional<PlayerInfo> player;
  std::optional<MachineStatus> machineStatus;
  UnknownFields unknownFields;
  bool operator==(const PlayerJoinResponse&) const = default;
};

struct UploadGameState {
  std::optional<int32_t> frame;  // required
  std::optional<std::vector<uint8_t>> state;
  UnknownFields unknownFields;
  bool operator==(const UploadGameState&) const = default;
};

}  // namespace tw::msg_system
