// The groups of the relay protocol and the commands of each. Plain constants; any thread.
#pragma once

#include <cstdint>

namespace tw {

struct MessageGroup {
  static constexpr int32_t INGAME = 0;  // lock-step traffic, handled on the emulation thread
  static constexpr int32_t SYSTEM = 1;  // session control, handled on the main thread
};

struct IngameCommand {
  static constexpr int32_t COMMAND_FRAME_UPDATE = 0;
  static constexpr int32_t COMMAND_READY = 1;
  static constexpr int32_t COMMAND_START = 2;
  static constexpr int32_t COMMAND_INPUT = 3;
};

struct SystemCommand {
  static constexpr int32_t COMMAND_LOGIN = 0;
  static constexpr int32_t COMMAND_PING = 1;
  static constexpr int32_t COMMAND_MACHINE_STATUS_CHANGED = 2;
  static constexpr int32_t COMMAND_MACHINE_PAUSE = 3;
  static constexpr int32_t COMMAND_MACHINE_RESUME = 4;
  static constexpr int32_t COMMAND_PLAYER_LEAVE = 5;
  static constexpr int32_t COMMAND_PLAYER_JOIN = 6;
  static constexpr int32_t COMMAND_UPLOAD_STATE = 7;
  static constexpr int32_t COMMAND_NETWORK_CHECK = 8;
};

}  // namespace tw
